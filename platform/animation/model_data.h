// A model file as plain data: its node tree with rest poses, its mesh parts with their toon
// materials, and its clips. Read once per file and shared by every object that shows it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/clip.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh_data.h"

namespace rs {

// One drawable piece: a mesh with one material (a glTF primitive).
struct ModelPart {
  std::shared_ptr<const MeshData> mesh;
  Material material;
};

struct ModelNode {
  std::string name;
  int parent = -1;  // index into ModelData::nodes; -1 for a root of the scene
  Vec3 translation;
  Quat rotation;
  Vec3 scale = Vec3::one();
  std::vector<int> parts;  // indices into ModelData::parts drawn at this node
};

struct ModelData {
  std::string file;              // the asset name it was read from, for messages
  std::vector<ModelNode> nodes;  // parents come before their children
  std::vector<ModelPart> parts;
  std::vector<std::shared_ptr<const AnimationClip>> clips;

  const ModelNode* findNode(const std::string& name) const;
  std::shared_ptr<const AnimationClip> findClip(const std::string& name) const;
};

}  // namespace rs
