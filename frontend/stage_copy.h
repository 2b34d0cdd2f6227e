// The copy of a carousel model that stands on a stand point once its hero is picked. A carousel
// model bears its hero's name and is made from the stage template of that name
// (templates/stage/<name>.json), so the copy is a fresh one of that template.
#pragma once

#include <string>

namespace rs {

class Object;
class Transform;

inline constexpr const char* kStageTemplateFolder = "stage/";

// A copy of `model` at the pose of `at`, active; nullptr (logged) when its template is missing.
Object* copyStageModel(const Object& model, const Transform& at);

}  // namespace rs
