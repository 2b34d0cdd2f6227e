// Reads glTF 2.0 models (.glb or .gltf) into ModelData: the node tree, the triangle meshes with
// their materials, and the node animations as clips. Buffers a .gltf file names are looked up
// beside it under the asset roots, never outside them.
#pragma once

#include <string>

#include "platform/animation/model_data.h"

namespace rs {

class Resources;

// Reads asset `name` ("models/Flash.glb"). False with `error` = "<name>: what is wrong".
bool readModelFile(const Resources& resources, const std::string& name, ModelData& out,
                   std::string* error);

// The same for bytes already in memory, read as if they were the asset `name`.
bool readModelBytes(const Resources& resources, const std::string& name, const std::string& bytes,
                    ModelData& out, std::string* error);

}  // namespace rs
