/*
 * Reads a .gltf or .glb model into a ModelData of nodes, mesh parts and clips. readModelFile()
 * finds and loads the bytes; readModelBytes() checks the JSON's nesting, lets tinygltf parse under
 * decodeGuarded() and passes the result to Reader. Reader first takes every node's rest pose, then
 * walks the scene from its roots, reading meshes as nodes name them, and last turns animations
 * into clips that use those rest poses. The helpers return false with a message fragment, and
 * their callers put the node, primitive, channel or file in front.
 */
#include "platform/animation/gltf_reader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <tiny_gltf.h>

#include "platform/animation/gltf_accessors.h"
#include "platform/core/guarded_decode.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/outside_limits.h"
#include "platform/core/resources.h"

namespace rs {
namespace {

// ---- files a .gltf names (buffers), read only from under the asset roots

struct FileAccess {
  const Resources* resources;
};

// `user` is the FileAccess that readModelBytes() registered. A name that isSafeName() refuses is
// reported as absent, just like a file that does not exist.
bool fileExists(const std::string& name, void* user) {
  auto* access = static_cast<FileAccess*>(user);
  return Resources::isSafeName(name) && access->resources->find(name).has_value();
}

std::string expandPath(const std::string& path, void*) {
  return path;
}

bool readWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& name,
                   void* user) {
  auto* access = static_cast<FileAccess*>(user);
  auto path = Resources::isSafeName(name) ? access->resources->find(name) : std::nullopt;
  std::ifstream in;
  if (path) in.open(*path, std::ios::binary);
  if (!in) {
    if (err) *err += "cannot read " + name + "\n";
    return false;
  }
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool writeWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&,
                    void*) {
  if (err) *err += "models are never written\n";
  return false;
}

// Textures are not drawn yet; skipping their decoding keeps a bad image from failing a model.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
  return true;
}

// The JSON text of a .gltf, or the first chunk of a .glb (whose length is at byte 12).
std::string_view jsonPartOf(const std::string& bytes, bool binary) {
  if (!binary) return bytes;
  if (bytes.size() < 20) return {};
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 12;
  // Little-endian whatever the host: the hex bytes 10 02 00 00 give 16 + 512 = 528.
  const size_t length = size_t(p[0]) | size_t(p[1]) << 8 | size_t(p[2]) << 16 | size_t(p[3]) << 24;
  // The chunk's 4 length bytes and 4 type bytes end at 20. substr() cuts an overlong length to the
  // bytes that exist. The view points into `bytes`, which must outlive it.
  return std::string_view(bytes).substr(20, length);
}

std::string oneLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // Inner breaks are replaced one for one, so a CR LF pair between two lines becomes ";;".
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ';';
  return text;
}

// ---- nodes

Quat quatFromRotationMatrix(const double* c0, const double* c1, const double* c2) {
  // Columns of a pure rotation; the standard trace-based conversion.
  double m00 = c0[0], m10 = c0[1], m20 = c0[2];
  double m01 = c1[0], m11 = c1[1], m21 = c1[2];
  double m02 = c2[0], m12 = c2[1], m22 = c2[2];
  double trace = m00 + m11 + m22;
  double x, y, z, w;
  // Each branch starts from a component that is not small, so the divisor s stays well away from
  // zero. The identity has trace 3, giving s = 4 and w = 1. A half turn about x has the diagonal
  // 1, -1, -1 and trace -1, so the next branch gives s = 4, x = 1 and w = 0.
  if (trace > 0) {
    double s = std::sqrt(trace + 1.0) * 2;
    w = 0.25 * s, x = (m21 - m12) / s, y = (m02 - m20) / s, z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
    w = (m21 - m12) / s, x = 0.25 * s, y = (m01 + m10) / s, z = (m02 + m20) / s;
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
    w = (m02 - m20) / s, x = (m01 + m10) / s, y = 0.25 * s, z = (m12 + m21) / s;
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
    w = (m10 - m01) / s, x = (m02 + m20) / s, y = (m12 + m21) / s, z = 0.25 * s;
  }
  return Quat{float(x), float(y), float(z), float(w)}.normalized();
}

// A matrix, when given, wins over separate translation, rotation and scale. Parts the node leaves
// out keep the values `out` came with. `error` must not be null.
bool readNodePose(const tinygltf::Node& n, ModelNode& out, std::string* error) {
  if (n.matrix.size() == 16) {
    const double* m = n.matrix.data();
    // glTF matrices are column-major, so column i starts at i * 4 and the translation is in
    // numbers 12 to 14.
    out.translation = {float(m[12]), float(m[13]), float(m[14])};
    double c[3][3];
    double s[3];
    for (int i = 0; i < 3; ++i) {
      // The length of a column is the scale along that axis: (0, 2, 0) gives scale 2 and the unit
      // column (0, 1, 0).
      s[i] = std::sqrt(m[i * 4] * m[i * 4] + m[i * 4 + 1] * m[i * 4 + 1] +
                       m[i * 4 + 2] * m[i * 4 + 2]);
      // Written as a negated comparison so that NaN is refused too; the division below needs a
      // nonzero length.
      if (!(s[i] > 1e-12)) {
        *error = "its matrix has a zero scale";
        return false;
      }
      for (int r = 0; r < 3; ++r) c[i][r] = m[i * 4 + r] / s[i];
    }
    out.scale = {float(s[0]), float(s[1]), float(s[2])};
    out.rotation = quatFromRotationMatrix(c[0], c[1], c[2]);
    return true;
  }
  if (!n.matrix.empty()) {
    *error = "its matrix does not have 16 numbers";
    return false;
  }
  if (n.translation.size() == 3)
    out.translation = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
  else if (!n.translation.empty()) {
    *error = "its translation does not have 3 numbers";
    return false;
  }
  if (n.rotation.size() == 4)
    out.rotation =
        Quat{float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]), float(n.rotation[3])}
            .normalized();
  else if (!n.rotation.empty()) {
    *error = "its rotation does not have 4 numbers";
    return false;
  }
  if (n.scale.size() == 3)
    out.scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
  else if (!n.scale.empty()) {
    *error = "its scale does not have 3 numbers";
    return false;
  }
  return true;
}

// run() and readChannel() both take names from here, so a channel that targets an unnamed node 7
// says "Node7" just as the node itself does. `index` must already be in range.
std::string nodeName(const tinygltf::Model& model, int index) {
  const std::string& n = model.nodes[index].name;
  return n.empty() ? "Node" + std::to_string(index) : n;
}

// ---- meshes

Material materialOf(const tinygltf::Material& m) {
  // A factor with an unexpected number of values leaves Material's own default in place. Emissive
  // colour has no alpha in glTF, so it gets 1.
  Material out;
  const auto& base = m.pbrMetallicRoughness.baseColorFactor;
  if (base.size() == 4)
    out.baseColor = {float(base[0]), float(base[1]), float(base[2]), float(base[3])};
  if (m.emissiveFactor.size() == 3)
    out.emissive = {float(m.emissiveFactor[0]), float(m.emissiveFactor[1]),
                    float(m.emissiveFactor[2]), 1};
  out.doubleSided = m.doubleSided;
  return out;
}

// Gives each triangle three vertices of its own, because one vertex cannot hold the different
// normals of the faces that share it. A quad with 4 vertices and 6 indices ends up with 6 of each.
// The indices must be in range on entry.
void flatNormals(MeshData& mesh) {
  std::vector<Vertex> flat;
  flat.reserve(mesh.indices.size());
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vertex a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
           c = mesh.vertices[mesh.indices[i + 2]];
    Vec3 n = cross(b.position - a.position, c.position - a.position).normalized();
    a.normal = b.normal = c.normal = n;
    flat.push_back(a), flat.push_back(b), flat.push_back(c);
  }
  mesh.vertices = std::move(flat);
  mesh.indices.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.indices.size(); ++i) mesh.indices[i] = static_cast<uint32_t>(i);
}

int attribute(const tinygltf::Primitive& p, const char* name) {
  auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -1 : it->second;
}

bool readPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& p, MeshData& mesh,
                   std::string* error) {
  int position = attribute(p, "POSITION");
  if (position < 0) {
    *error = "has no POSITION attribute";
    return false;
  }
  std::vector<float> positions, normals, uvs;
  if (!gltf::readFloats(model, position, 3, positions, error)) return false;
  // The NORMAL and TEXCOORD_0 arrays must match this count, because the loop below uses one index
  // for all of them.
  const size_t count = positions.size() / 3;
  if (int n = attribute(p, "NORMAL"); n >= 0) {
    if (!gltf::readFloats(model, n, 3, normals, error)) return false;
    if (normals.size() != positions.size()) {
      *error = "has a NORMAL count that differs from its POSITION count";
      return false;
    }
  }
  if (int t = attribute(p, "TEXCOORD_0"); t >= 0) {
    if (!gltf::readFloats(model, t, 2, uvs, error)) return false;
    if (uvs.size() / 2 != count) {
      *error = "has a TEXCOORD_0 count that differs from its POSITION count";
      return false;
    }
  }
  mesh.vertices.resize(count);
  for (size_t i = 0; i < count; ++i) {
    Vertex& v = mesh.vertices[i];
    v.position = {positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
    if (!normals.empty())
      v.normal = Vec3{normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]}.normalized();
    if (!uvs.empty()) v.uv = {uvs[i * 2], uvs[i * 2 + 1]};
  }
  if (p.indices >= 0) {
    if (!gltf::readIndices(model, p.indices, mesh.indices, error)) return false;
  } else {
    // Without an index accessor the vertices are taken in order, three to a triangle.
    mesh.indices.resize(count);
    for (size_t i = 0; i < count; ++i) mesh.indices[i] = static_cast<uint32_t>(i);
  }
  if (mesh.indices.size() % 3 != 0) {
    *error =
        "has " + std::to_string(mesh.indices.size()) + " indices, not a whole number of triangles";
    return false;
  }
  // Comes before flatNormals(), which looks vertices up by index without a check of its own.
  if (!mesh.validate(error)) return false;
  if (normals.empty()) flatNormals(mesh);
  return true;
}

// ---- animations

bool readChannel(const tinygltf::Model& model, const tinygltf::Animation& anim,
                 const tinygltf::AnimationChannel& ch, const std::vector<ModelNode>& restOfNode,
                 ClipChannel& out, std::string* error) {
  if (ch.target_node < 0 || ch.target_node >= static_cast<int>(model.nodes.size())) {
    *error = "targets node " + std::to_string(ch.target_node) + ", which does not exist";
    return false;
  }
  if (ch.sampler < 0 || ch.sampler >= static_cast<int>(anim.samplers.size())) {
    *error = "uses sampler " + std::to_string(ch.sampler) + ", which does not exist";
    return false;
  }
  const tinygltf::AnimationSampler& s = anim.samplers[ch.sampler];
  out.node = nodeName(model, ch.target_node);
  out.sourceRestTranslation = restOfNode[ch.target_node].translation;
  int components = 3;
  if (ch.target_path == "translation")
    out.path = ChannelPath::Translation;
  else if (ch.target_path == "scale")
    out.path = ChannelPath::Scale;
  else if (ch.target_path == "rotation")
    out.path = ChannelPath::Rotation, components = 4;
  else {
    *error = "animates \"" + ch.target_path + "\", which is not translation, rotation or scale";
    return false;
  }
  // LINEAR is glTF's default, so a sampler that names no interpolation gets it.
  if (s.interpolation == "LINEAR" || s.interpolation.empty())
    out.interpolation = Interpolation::Linear;
  else if (s.interpolation == "STEP")
    out.interpolation = Interpolation::Step;
  else if (s.interpolation == "CUBICSPLINE")
    out.interpolation = Interpolation::CubicSpline;
  else {
    *error = "has interpolation \"" + s.interpolation + "\"";
    return false;
  }
  if (!gltf::readFloats(model, s.input, 1, out.times, error)) return false;
  // Equal neighbours pass; only a step back is refused. addAnimation() relies on the last key
  // being the latest.
  for (size_t i = 1; i < out.times.size(); ++i)
    if (out.times[i] < out.times[i - 1]) {
      *error = "has key times that go backwards at key " + std::to_string(i);
      return false;
    }
  std::vector<float> values;
  if (!gltf::readFloats(model, s.output, components, values, error)) return false;
  // A cubic spline stores an in-tangent, a value and an out-tangent for each key, so 5 keys need
  // 15 elements where the other modes need 5.
  const size_t perKey = out.interpolation == Interpolation::CubicSpline ? 3 : 1;
  if (values.size() / components != out.times.size() * perKey) {
    *error = "has " + std::to_string(values.size() / components) + " values for " +
             std::to_string(out.times.size()) + " key times";
    return false;
  }
  out.values.resize(values.size() / components);
  for (size_t i = 0; i < out.values.size(); ++i) {
    const float* v = &values[i * components];
    // Translations and scales are held in a Quat too, with w = 0, so one array type serves all
    // three paths.
    out.values[i] = components == 4 ? Quat{v[0], v[1], v[2], v[3]} : Quat{v[0], v[1], v[2], 0};
  }
  // Cubic spline rotations are left alone because two of every three entries are tangents, whose
  // length matters; normalising them would change the curve.
  if (out.path == ChannelPath::Rotation && out.interpolation != Interpolation::CubicSpline)
    for (Quat& q : out.values) q = q.normalized();
  noteHeldValue(out);
  return true;
}

// ---- the whole file

class Reader {
 public:
  Reader(const tinygltf::Model& model, ModelData& out) : model_(model), out_(out) {}

  // Every pose is read up front, including those of nodes outside the scene, because a channel may
  // target them; a bad pose there fails the whole file too. On false `out_` may hold part of a
  // model, which readModelBytes() throws away.
  bool run(std::string* error) {
    std::vector<ModelNode> rest(model_.nodes.size());
    for (size_t i = 0; i < model_.nodes.size(); ++i) {
      std::string what;
      if (!readNodePose(model_.nodes[i], rest[i], &what)) {
        *error = "node " + std::to_string(i) + " (" + nodeName(model_, int(i)) + "): " + what;
        return false;
      }
      rest[i].name = nodeName(model_, int(i));
    }
    if (!addScene(rest, error)) return false;
    for (size_t a = 0; a < model_.animations.size(); ++a)
      if (!addAnimation(a, rest, error)) return false;
    return true;
  }

 private:
  bool addScene(const std::vector<ModelNode>& rest, std::string* error) {
    std::vector<int> roots;
    // With no default scene named, the first one is used if there is one. A default that is named
    // but missing is an error.
    int scene = model_.defaultScene >= 0 ? model_.defaultScene : 0;
    if (scene < static_cast<int>(model_.scenes.size())) {
      roots = model_.scenes[scene].nodes;
    } else if (model_.defaultScene >= 0) {
      *error = "its default scene " + std::to_string(scene) + " does not exist";
      return false;
    } else {
      // No scene: every node that is nobody's child is a root.
      std::vector<bool> isChild(model_.nodes.size());
      // Child numbers out of range are skipped here only to protect the array; addNode() reports
      // them when it walks the parent.
      for (auto& n : model_.nodes)
        for (int c : n.children)
          if (c >= 0 && c < static_cast<int>(isChild.size())) isChild[c] = true;
      for (size_t i = 0; i < isChild.size(); ++i)
        if (!isChild[i]) roots.push_back(int(i));
    }
    // Shared by all roots, so a node reachable from two of them is caught as well.
    std::vector<bool> seen(model_.nodes.size());
    for (int r : roots)
      if (!addNode(r, -1, 1, rest, seen, error)) return false;
    return true;
  }

  // Appends a node before its children, so a parent stands earlier in `out_.nodes` than its
  // children and its index is known when they are added. A root 0 with children 1 and 2, where 1
  // has the child 3, gives the order 0, 1, 3, 2.
  bool addNode(int index, int parent, int depth, const std::vector<ModelNode>& rest,
               std::vector<bool>& seen, std::string* error) {
    // Checked on entry, so the limit bounds the recursion whatever the file says.
    if (depth > limits::kMaxModelNodeDepth) {
      *error = "its nodes nest more than " + std::to_string(limits::kMaxModelNodeDepth) + " deep";
      return false;
    }
    if (index < 0 || index >= static_cast<int>(model_.nodes.size())) {
      *error = "a scene or node names node " + std::to_string(index) + ", which does not exist";
      return false;
    }
    if (seen[index]) {
      *error = "node " + std::to_string(index) + " (" + rest[index].name +
               ") has two parents or is its own ancestor";
      return false;
    }
    // Set before the children are visited; otherwise a cycle would go round until the depth limit.
    seen[index] = true;
    const tinygltf::Node& n = model_.nodes[index];
    ModelNode node = rest[index];
    node.parent = parent;
    if (n.mesh >= 0 && !addMeshParts(n.mesh, node, error)) return false;
    out_.nodes.push_back(std::move(node));
    // An index and not a reference, because adding the children can reallocate the vector.
    const int self = static_cast<int>(out_.nodes.size()) - 1;
    for (int c : n.children)
      if (!addNode(c, self, depth + 1, rest, seen, error)) return false;
    return true;
  }

  // Fills node.parts with indices into `out_.parts`. The first node to use a mesh reads it; later
  // ones get the same indices from meshParts_, so they share its data and materials. The caller
  // has ruled out a negative `meshIndex`.
  bool addMeshParts(int meshIndex, ModelNode& node, std::string* error) {
    if (meshIndex >= static_cast<int>(model_.meshes.size())) {
      *error = "node " + node.name + " names mesh " + std::to_string(meshIndex) +
               ", which does not exist";
      return false;
    }
    auto known = meshParts_.find(meshIndex);
    if (known == meshParts_.end()) {
      std::vector<int> parts;
      const tinygltf::Mesh& mesh = model_.meshes[meshIndex];
      for (size_t p = 0; p < mesh.primitives.size(); ++p) {
        const tinygltf::Primitive& prim = mesh.primitives[p];
        const std::string label = "primitive " + std::to_string(p) + " of mesh " +
                                  std::to_string(meshIndex) + " (" + mesh.name + ")";
        // Mode -1 stands for none given, and glTF's default is triangles. Other kinds, strips and
        // fans included, are skipped without failing the model.
        if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) {
          log(out_.file + ": " + label + " is not made of triangles; it is not drawn");
          continue;
        }
        auto data = std::make_shared<MeshData>();
        // The suffix is the primitive's number in the file, so skipped ones leave gaps:
        // "models/a.glb#Body" is primitive 0 and "models/a.glb#Body.2" is primitive 2.
        data->name = out_.file + "#" +
                     (mesh.name.empty() ? "mesh" + std::to_string(meshIndex) : mesh.name) +
                     (p ? "." + std::to_string(p) : "");
        std::string what;
        if (!readPrimitive(model_, prim, *data, &what)) {
          *error = label + " " + what;
          return false;
        }
        ModelPart part;
        part.mesh = std::move(data);
        if (prim.material >= static_cast<int>(model_.materials.size())) {
          *error =
              label + " names material " + std::to_string(prim.material) + ", which does not exist";
          return false;
        }
        // A negative number means no material, and the part keeps its default one.
        if (prim.material >= 0) part.material = materialOf(model_.materials[prim.material]);
        out_.parts.push_back(std::move(part));
        parts.push_back(static_cast<int>(out_.parts.size()) - 1);
      }
      // Stored even when every primitive was skipped, so the log lines appear once per mesh and
      // not once per node.
      known = meshParts_.emplace(meshIndex, std::move(parts)).first;
    }
    node.parts = known->second;
    return true;
  }

  bool addAnimation(size_t a, const std::vector<ModelNode>& rest, std::string* error) {
    const tinygltf::Animation& anim = model_.animations[a];
    auto clip = std::make_shared<AnimationClip>();
    clip->name = anim.name.empty() ? "Animation" + std::to_string(a) : anim.name;
    for (size_t c = 0; c < anim.channels.size(); ++c) {
      if (anim.channels[c].target_path == "weights") continue;  // morph targets are not drawn
      ClipChannel channel;
      std::string what;
      if (!readChannel(model_, anim, anim.channels[c], rest, channel, &what)) {
        *error = "animation " + clip->name + ", channel " + std::to_string(c) + " " + what;
        return false;
      }
      // Key times do not go back, so the last one is the channel's end. The clip lasts as long as
      // its longest channel: ends at 0.8 and 1.2 give 1.2. A channel without keys adds nothing.
      if (!channel.times.empty()) clip->length = std::max(clip->length, channel.times.back());
      clip->channels.push_back(std::move(channel));
    }
    out_.clips.push_back(std::move(clip));
    return true;
  }

  const tinygltf::Model& model_;
  ModelData& out_;
  std::map<int, std::vector<int>> meshParts_;  // a mesh drawn by two nodes is read once
};

}  // namespace

// The model comes from `bytes`; `name` serves for messages, mesh names and the folder of its
// buffer files. `error` may be null here, unlike in the reading helpers above, which write to it
// unchecked.
bool readModelBytes(const Resources& resources, const std::string& name, const std::string& bytes,
                    ModelData& out, std::string* error) {
  auto failWith = [&](const std::string& what) {
    if (error) *error = name + ": " + what;
    return false;
  };
  out = ModelData{};
  out.file = name;
  if (bytes.empty()) return failWith("the file is empty");
  // The loader keeps a pointer to this, so it must live until the loading below is over.
  FileAccess access{&resources};
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks({&fileExists, &expandPath, &readWholeFile, &writeWholeFile, &access});
  loader.SetImageLoader(&skipImage, nullptr);
  tinygltf::Model model;
  std::string err, warn;
  const std::string folder = std::filesystem::path(name).parent_path().generic_string();
  // The first four bytes decide, not the extension, so a misnamed file still gets the right
  // parser.
  const bool binary = bytes.size() >= 4 && bytes.compare(0, 4, "glTF") == 0;
  if (jsonNestingDepth(jsonPartOf(bytes, binary), limits::kMaxJsonDepth) > limits::kMaxJsonDepth)
    return failWith("its JSON nests more than " + std::to_string(limits::kMaxJsonDepth) +
                    " arrays or objects deep");
  // tinygltf and the reader both go through the door, so what they throw names the file.
  std::string failure = decodeGuarded(name, bytes.size(), limits::kMaxDecodedBytes, [&] {
    // An empty string means success. Any other text returned here already starts with the file
    // name, so it does not go through failWith().
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    bool loaded = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, data,
                                                       static_cast<unsigned>(bytes.size()), folder)
                         : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(),
                                                      static_cast<unsigned>(bytes.size()), folder);
    if (!loaded) {
      std::string what = oneLine(err.empty() ? warn : err);
      return name + ": " +
             (binary ? "not a readable binary glTF file: " : "not a readable glTF file: ") +
             (what.empty() ? "no details" : what);
    }
    std::string why;
    return Reader(model, out).run(&why) ? std::string() : name + ": " + why;
  });
  // Reader may have added nodes, parts or clips before it failed, so the output is emptied again.
  if (!failure.empty()) {
    out = ModelData{};
    if (error) *error = failure;
    return false;
  }
  return true;
}

bool readModelFile(const Resources& resources, const std::string& name, ModelData& out,
                   std::string* error) {
  if (!Resources::isSafeName(name)) {
    if (error) *error = name + ": refused, the name leaves the asset folders";
    return false;
  }
  auto path = resources.find(name);
  if (!path) {
    if (error) *error = name + ": no such model file under the asset folders";
    return false;
  }
  std::ifstream in(*path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A failed open shows here. An empty file does not: it sets the fail bit on `bytes`, not on
  // `in`, and readModelBytes() then reports it as empty.
  if (!in) {
    if (error) *error = name + ": the file cannot be read";
    return false;
  }
  return readModelBytes(resources, name, bytes.str(), out, error);
}

}  // namespace rs
