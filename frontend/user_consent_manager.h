// The terms and privacy question. In the first scene of the build it is asked once, on the
// first launch; the answer is stored, handed to the ad wrapper, and 10 s after the answer is
// known the next scene of the build loads. In any other scene the backdrop goes and a privacy
// button brings the question back; answering there changes the stored answer and the ad
// wrapper's, without a scene change. Every start also starts the analytics client.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rs {

class UserConsentManager : public Component {
 public:
  static constexpr double kNextSceneDelay = 10;  // seconds after the answer is known

  ObjectRef TermsPanel;      // the question with its Yes and No buttons
  ObjectRef PrivacyButton;   // outside the first scene: the way back to the question
  ObjectRef Background;      // the first scene's backdrop
  std::string testDeviceId;  // empty: the build's own setting
  bool userConsent = false;  // the answer in force

  void onStart() override;

  void OnClickYes();
  void OnClickNo();
  void LoadNextScene();
  // The privacy button: the question again.
  void OnClickPrivacy();

  // How far the wait before the next scene has run, 0..1; nothing while no wait runs.
  std::optional<float> nextSceneProgress() const;

 private:
  bool inFirstScene() const;
  void answer(bool yes);
  void scheduleNextScene();
  std::optional<double> waitStartedAt_;  // game time
};

}  // namespace rs
