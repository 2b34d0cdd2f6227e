/*
 * Assembles a glTF 2.0 model step by step in two shared stores: a JSON document and one string of
 * raw bytes. Adding a box or an animation channel appends its numbers to the bytes, describes them
 * by a view and an accessor in the document, and links to those by array index. Because of these
 * indices a node must be added before a child, a box or a channel refers to it. The output methods
 * work on a copy of the document, so a model can be written in several forms and extended in
 * between.
 */
#include "tests/platform/animation/gltf_builder.h"

#include <algorithm>
#include <cstring>

namespace rs::test {

using Json = nlohmann::json;

GltfBuilder::GltfBuilder() {
  // The sections start as explicit arrays because a bare brace list of name and value pairs would
  // become a JSON object. Sections still empty at output are removed by withBuffer.
  doc_ = {{"asset", {{"version", "2.0"}, {"generator", "ringside tests"}}},
          {"scene", 0},
          {"scenes", Json::array({Json{{"nodes", Json::array()}}})},
          {"nodes", Json::array()},
          {"meshes", Json::array()},
          {"materials", Json::array()},
          {"accessors", Json::array()},
          {"bufferViews", Json::array()},
          {"animations", Json::array()}};
}

// Pads the bytes to a multiple of four first, so every view starts aligned for floats: after three
// 16-bit indices, six bytes, the next view starts at 8. The offset has to be read after the
// padding, and the length leaves the padding out.
int GltfBuilder::view(const void* data, size_t bytes) {
  while (bin_.size() % 4) bin_.push_back('\0');
  size_t offset = bin_.size();
  bin_.append(static_cast<const char*>(data), bytes);
  doc_["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
  return static_cast<int>(doc_["bufferViews"].size()) - 1;
}

// The count is in elements, not floats: 12 floats of a VEC3 make 4. Scalars get their range
// because key times must state it, and VEC3 data because positions must.
int GltfBuilder::accessor(const std::vector<float>& data, const char* type, int components) {
  int v = view(data.data(), data.size() * sizeof(float));
  Json a = {{"bufferView", v},
            {"componentType", 5126},
            {"count", data.size() / components},
            {"type", type}};
  if (components == 1 && !data.empty()) {
    a["min"] = {*std::min_element(data.begin(), data.end())};
    a["max"] = {*std::max_element(data.begin(), data.end())};
  }
  if (std::string(type) == "VEC3") {
    std::vector<float> lo(3, 1e30f), hi(3, -1e30f);
    for (size_t i = 0; i < data.size(); ++i) {
      // The floats lie as x, y, z, x and so on, so i % 3 picks the axis; i = 4 is the second
      // vector's y.
      lo[i % 3] = std::min(lo[i % 3], data[i]);
      hi[i % 3] = std::max(hi[i % 3], data[i]);
    }
    a["min"] = lo;
    a["max"] = hi;
  }
  doc_["accessors"].push_back(a);
  return static_cast<int>(doc_["accessors"].size()) - 1;
}

int GltfBuilder::indexAccessor(const std::vector<uint16_t>& indices) {
  int v = view(indices.data(), indices.size() * sizeof(uint16_t));
  doc_["accessors"].push_back(
      {{"bufferView", v}, {"componentType", 5123}, {"count", indices.size()}, {"type", "SCALAR"}});
  return static_cast<int>(doc_["accessors"].size()) - 1;
}

// A zero translation and an identity rotation are left out, so the reader's defaults are exercised
// too. The node is stored before it is linked, and the "children" list comes into being with the
// first child.
int GltfBuilder::node(const std::string& name, int parent, Vec3 t, Quat r) {
  Json n = {{"name", name}};
  if (t != Vec3{}) n["translation"] = {t.x, t.y, t.z};
  if (r != Quat{}) n["rotation"] = {r.x, r.y, r.z, r.w};
  doc_["nodes"].push_back(n);
  int index = static_cast<int>(doc_["nodes"].size()) - 1;
  if (parent < 0)
    doc_["scenes"][0]["nodes"].push_back(index);
  else
    doc_["nodes"][parent]["children"].push_back(index);
  return index;
}

// Makes 24 vertices and 36 indices, with a new material and mesh on each call. A second box on the
// same node replaces the first one's link.
void GltfBuilder::box(int node, Vec3 h, Color color, Color emissive) {
  std::vector<float> pos;
  std::vector<uint16_t> idx;
  // Six faces, four corners each, so every face keeps its own flat normal.
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::vector<float> nrm;
  for (int a = 0; a < 3; ++a)
    for (float sign : {1.0f, -1.0f}) {
      // Taking the next two axes in turn gives u x v = n, as with y x z = x. For the opposite face
      // n is negated, so u and v are swapped to keep the triangles counter-clockwise seen from
      // outside.
      Vec3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      if (sign < 0) std::swap(u, v);
      // The number of vertices before this face; the third face starts at 8 and gives the
      // triangles 8, 9, 10 and 8, 10, 11.
      uint16_t base = static_cast<uint16_t>(pos.size() / 3);
      for (auto [su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        Vec3 p = n + u * float(su) + v * float(sv);
        pos.insert(pos.end(), {p.x * h.x, p.y * h.y, p.z * h.z});
        nrm.insert(nrm.end(), {n.x, n.y, n.z});
      }
      idx.insert(idx.end(), {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2),
                             uint16_t(base + 3)});
    }
  int p = accessor(pos, "VEC3", 3), nn = accessor(nrm, "VEC3", 3), i = indexAccessor(idx);
  doc_["materials"].push_back(
      {{"pbrMetallicRoughness", {{"baseColorFactor", {color.r, color.g, color.b, color.a}}}},
       {"emissiveFactor", {emissive.r, emissive.g, emissive.b}}});
  int material = static_cast<int>(doc_["materials"].size()) - 1;
  doc_["meshes"].push_back(
      {{"primitives", Json::array({Json{{"attributes", {{"POSITION", p}, {"NORMAL", nn}}},
                                        {"indices", i},
                                        {"material", material}}})}});
  doc_["nodes"][node]["mesh"] = static_cast<int>(doc_["meshes"].size()) - 1;
}

void GltfBuilder::channel(const std::string& animation, int node, const std::string& path,
                          const std::vector<float>& times, const std::vector<float>& values,
                          const std::string& interpolation) {
  // Points into the "animations" array. It stays valid below because the accessor calls grow other
  // arrays only.
  Json* anim = nullptr;
  for (auto& a : doc_["animations"])
    if (a["name"] == animation) anim = &a;
  if (!anim) {
    doc_["animations"].push_back(
        {{"name", animation}, {"channels", Json::array()}, {"samplers", Json::array()}});
    anim = &doc_["animations"].back();
  }
  // Any path other than "rotation" is written with three numbers, even an unknown one. The number
  // of values is not checked against the number of times.
  const int components = path == "rotation" ? 4 : 3;
  int in = accessor(times, "SCALAR", 1);
  int out = accessor(values, components == 4 ? "VEC4" : "VEC3", components);
  (*anim)["samplers"].push_back({{"input", in}, {"output", out}, {"interpolation", interpolation}});
  (*anim)["channels"].push_back(
      {{"sampler", (*anim)["samplers"].size() - 1}, {"target", {{"node", node}, {"path", path}}}});
}

// An empty uri leaves the name out, as the binary form needs for its built-in chunk. Empty
// sections are erased because glTF does not allow empty arrays there.
Json GltfBuilder::withBuffer(const std::string& uri) const {
  Json d = doc_;
  Json buffer = {{"byteLength", bin_.size()}};
  if (!uri.empty()) buffer["uri"] = uri;
  if (!bin_.empty()) d["buffers"] = Json::array({buffer});
  for (const char* key : {"meshes", "materials", "animations", "accessors", "bufferViews"})
    if (d[key].empty()) d.erase(key);
  return d;
}

std::string GltfBuilder::gltfEmbedded() const {
  return withBuffer("data:application/octet-stream;base64," + base64(bin_)).dump();
}

std::string GltfBuilder::gltfWithExternalBuffer(const std::string& binName) const {
  return withBuffer(binName).dump();
}

std::string GltfBuilder::glb() const {
  std::string json = withBuffer("").dump();
  while (json.size() % 4) json.push_back(' ');
  std::string bin = bin_;
  while (bin.size() % 4) bin.push_back('\0');
  auto u32 = [](std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
  std::string out = "glTF";
  u32(out, 2);
  // The total covers the 12-byte header and both chunks with their 8-byte heads, all after
  // padding: JSON of 101 bytes padded to 104 and 72 bytes of data give 204.
  u32(out, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  u32(out, static_cast<uint32_t>(json.size()));
  out += "JSON";
  out += json;
  u32(out, static_cast<uint32_t>(bin.size()));
  // The length is given because the text contains a zero byte; += would stop there and add three
  // bytes.
  out.append("BIN\0", 4);
  out += bin;
  return out;
}

// Three bytes become four characters, so "Man" gives "TWFu". A rest of one or two bytes is filled
// up with '=', so "M" gives "TQ==", and empty input gives an empty string.
std::string base64(const std::string& bytes) {
  static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Written as i + 2 < size because size() - 2 would wrap around for input shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += table[(n >> s) & 63];
  }
  if (size_t rest = bytes.size() - i) {
    uint32_t n = uint8_t(bytes[i]) << 16;
    if (rest == 2) n |= uint8_t(bytes[i + 1]) << 8;
    out += table[(n >> 18) & 63];
    out += table[(n >> 12) & 63];
    out += rest == 2 ? table[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

}  // namespace rs::test
