// Layer masks in data files and for the driver: a list of layer names (["Environment",
// "Default"]) or the mask's number. Written back as names while every set layer has one.
#pragma once

#include "platform/core/convert.h"
#include "platform/physics/physics_layers.h"

namespace rs {

template <>
struct Convert<LayerMask> {
  static Json toJson(const LayerMask& mask);
  static void fromJson(const Json& j, LayerMask& out);
  static std::string typeName() { return "a list of layer names or a layer-mask number"; }
};

}  // namespace rs
