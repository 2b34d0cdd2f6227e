"""Writes binary glTF 2.0 (.glb): one buffer, nodes, meshes, materials and node
animations, as compact as the format allows without changing a value: one buffer
view each for vertices, indices and animation keys, bounds only where glTF asks
for them (positions and key times), and every float in the JSON written with the
fewest digits that still read back as the same 32-bit float."""
import json
import struct

BYTE = 5120
FLOAT = 5126
UNSIGNED_BYTE = 5121
UNSIGNED_SHORT = 5123
UNSIGNED_INT = 5125
ARRAY_BUFFER = 34962
ELEMENT_ARRAY_BUFFER = 34963
TRIANGLES = 4

_COMPONENTS = {"SCALAR": 1, "VEC3": 3, "VEC4": 4}
# The buffer views, in the order they are laid out in the BIN chunk. Vertex
# attributes share theirs, so glTF wants their stride: positions are float VEC3,
# normals normalised signed bytes padded to four (KHR_mesh_quantization).
_VERTICES, _NORMALS, _INDICES, _KEYS = "vertices", "normals", "indices", "keys"
_VIEW_TARGETS = {_VERTICES: ARRAY_BUFFER, _NORMALS: ARRAY_BUFFER,
                 _INDICES: ELEMENT_ARRAY_BUFFER, _KEYS: None}
_VERTEX_STRIDE = 12
_STRIDES = {_VERTICES: _VERTEX_STRIDE, _NORMALS: 4}
_QUANTIZATION = "KHR_mesh_quantization"


def short_float(value):
    """The shortest decimal that reads back as the same 32-bit float."""
    stored = struct.pack("<f", value)
    for digits in range(1, 10):
        text = "%.*g" % (digits, value)
        if struct.pack("<f", float(text)) == stored:
            return float(text)
    return value


def _short_floats(item):
    if isinstance(item, float):
        return short_float(item)
    if isinstance(item, list):
        return [_short_floats(i) for i in item]
    if isinstance(item, dict):
        return {k: _short_floats(v) for k, v in item.items()}
    return item
_GLB_MAGIC = 0x46546C67
_CHUNK_JSON = 0x4E4F534A
_CHUNK_BIN = 0x004E4942


class GltfDocument:
    def __init__(self, generator="Ringside roster tool"):
        self.json = {"asset": {"version": "2.0", "generator": generator},
                     "scene": 0, "scenes": [{"nodes": []}], "nodes": [],
                     "buffers": [], "bufferViews": [], "accessors": []}
        self._views = {name: bytearray() for name in _VIEW_TARGETS}
        self._view_of = {}  # accessor index -> the view it reads
        self._shared = {}  # (view, type, bounds, data) -> the accessor already holding it
        self._materials = {}

    # -- buffers -----------------------------------------------------------
    def _append(self, view, data):
        """Where `data` starts in `view`; every accessor starts 4-byte aligned."""
        chunk = self._views[view]
        while len(chunk) % 4:
            chunk.append(0)
        offset = len(chunk)
        chunk.extend(data)
        return offset

    def _add_accessor(self, view, accessor):
        self.json["accessors"].append(accessor)
        index = len(self.json["accessors"]) - 1
        self._view_of[index] = view
        return index

    def add_floats(self, values, kind, view=_KEYS, bounds=True):
        """An accessor over float tuples (or floats for SCALAR), with min/max if `bounds`."""
        width = _COMPONENTS[kind]
        rows = [(v,) if width == 1 else tuple(v) for v in values]
        if not rows or any(len(r) != width for r in rows):
            raise ValueError("accessor rows must all have %d components" % width)
        flat = [float(c) for r in rows for c in r]
        if view == _VERTICES and width * 4 != _VERTEX_STRIDE:
            raise ValueError("vertex attributes must be float VEC3")
        packed = struct.pack("<%df" % len(flat), *flat)
        # The same keys in another clip (a joint held still, say) share one accessor.
        shared = (view, kind, bounds, packed)
        if shared in self._shared:
            return self._shared[shared]
        accessor = {"byteOffset": self._append(view, packed), "componentType": FLOAT,
                    "count": len(rows), "type": kind}
        if bounds:
            # Bounds are taken from the float32 values as stored, so readers that
            # compare them with the data see exact agreement.
            stored = struct.unpack("<%df" % len(flat), packed)
            cols = [stored[i::width] for i in range(width)]
            accessor["min"] = [min(c) for c in cols]
            accessor["max"] = [max(c) for c in cols]
        self._shared[shared] = self._add_accessor(view, accessor)
        return self._shared[shared]

    def add_normals(self, normals):
        """Unit vectors as normalised signed bytes, each padded to four bytes: within half a
        degree of the float direction, a third of its size."""
        packed = bytearray()
        for n in normals:
            if len(n) != 3:
                raise ValueError("normals must have 3 components")
            packed += struct.pack("<3bx", *(max(-127, min(127, round(float(c) * 127))) for c in n))
        self.json.setdefault("extensionsUsed", [_QUANTIZATION])
        self.json.setdefault("extensionsRequired", [_QUANTIZATION])
        offset = self._append(_NORMALS, bytes(packed))
        return self._add_accessor(_NORMALS, {"byteOffset": offset, "componentType": BYTE,
                                             "normalized": True, "count": len(normals),
                                             "type": "VEC3"})

    def add_indices(self, indices):
        """The smallest index type that holds them: most body parts have under 256 vertices."""
        if max(indices) < 256:
            ctype, fmt = UNSIGNED_BYTE, "B"
        elif max(indices) < 65536:
            ctype, fmt = UNSIGNED_SHORT, "H"
        else:
            ctype, fmt = UNSIGNED_INT, "I"
        offset = self._append(_INDICES, struct.pack("<%d%s" % (len(indices), fmt), *indices))
        return self._add_accessor(_INDICES, {"byteOffset": offset, "componentType": ctype,
                                             "count": len(indices), "type": "SCALAR"})

    # -- scene -------------------------------------------------------------
    def add_node(self, name, translation=None, rotation=None, parent=None, mesh=None):
        node = {"name": name}
        if translation is not None and any(abs(c) > 0.0 for c in translation):
            node["translation"] = [float(c) for c in translation]
        if rotation is not None and tuple(rotation) != (0.0, 0.0, 0.0, 1.0):
            node["rotation"] = [float(c) for c in rotation]
        if mesh is not None:
            node["mesh"] = mesh
        self.json["nodes"].append(node)
        index = len(self.json["nodes"]) - 1
        if parent is None:
            self.json["scenes"][0]["nodes"].append(index)
        else:
            self.json["nodes"][parent].setdefault("children", []).append(index)
        return index

    def material(self, name, color, emissive=(0.0, 0.0, 0.0), metallic=0.0, roughness=0.8):
        """Index of a material; identical materials are shared."""
        key = (tuple(round(c, 4) for c in color), tuple(round(c, 4) for c in emissive),
               round(metallic, 3), round(roughness, 3))
        if key in self._materials:
            return self._materials[key]
        mat = {"name": name,
               "pbrMetallicRoughness": {"baseColorFactor": [float(c) for c in color],
                                        "metallicFactor": float(metallic),
                                        "roughnessFactor": float(roughness)}}
        if any(c > 0.0 for c in emissive):
            mat["emissiveFactor"] = [float(c) for c in emissive]
        self.json.setdefault("materials", []).append(mat)
        self._materials[key] = len(self.json["materials"]) - 1
        return self._materials[key]

    def add_mesh(self, name, primitives):
        """primitives: list of (positions, normals, indices, material index)."""
        prims = []
        for positions, normals, indices, material in primitives:
            prims.append({"attributes": {"POSITION": self.add_floats(positions, "VEC3", _VERTICES),
                                         "NORMAL": self.add_normals(normals)},
                          "indices": self.add_indices(indices),
                          "material": material, "mode": TRIANGLES})
        self.json.setdefault("meshes", []).append({"name": name, "primitives": prims})
        return len(self.json["meshes"]) - 1

    def add_animation(self, name, channels, extras=None):
        """channels: list of (node index, path, times, values, interpolation)."""
        anim = {"name": name, "channels": [], "samplers": []}
        time_accessors = {}
        for node, path, times, values, interpolation in channels:
            key = tuple(round(t, 6) for t in times)
            if key not in time_accessors:
                time_accessors[key] = self.add_floats(times, "SCALAR")
            kind = "VEC4" if path == "rotation" else "VEC3"
            output = self.add_floats(values, kind, bounds=False)
            anim["samplers"].append({"input": time_accessors[key], "output": output,
                                     "interpolation": interpolation})
            anim["channels"].append({"sampler": len(anim["samplers"]) - 1,
                                     "target": {"node": node, "path": path}})
        if extras:
            anim["extras"] = extras
        self.json.setdefault("animations", []).append(anim)

    # -- output ------------------------------------------------------------
    def _layout(self):
        """The BIN chunk and the JSON with its buffer views laid out in it."""
        binary = bytearray()
        views, index_of = [], {}
        for name, target in _VIEW_TARGETS.items():
            data = self._views[name]
            if not data:
                continue
            while len(binary) % 4:
                binary.append(0)
            view = {"buffer": 0, "byteOffset": len(binary), "byteLength": len(data)}
            if name in _STRIDES:
                view["byteStride"] = _STRIDES[name]
            if target is not None:
                view["target"] = target
            index_of[name] = len(views)
            views.append(view)
            binary.extend(data)
        while len(binary) % 4:
            binary.append(0)
        doc = _short_floats({k: v for k, v in self.json.items() if k != "animations"})
        if "animations" in self.json:
            # Animation extras (event times) are kept exactly as the clips give them.
            doc["animations"] = self.json["animations"]
        doc["bufferViews"] = views
        doc["accessors"] = [dict(a, bufferView=index_of[self._view_of[i]])
                            for i, a in enumerate(doc["accessors"])]
        doc["buffers"] = [{"byteLength": len(binary)}]
        return doc, binary

    def to_bytes(self):
        doc, binary = self._layout()
        self.bin = binary
        text = json.dumps(doc, separators=(",", ":")).encode("utf-8")
        while len(text) % 4:
            text += b" "
        total = 12 + 8 + len(text) + 8 + len(self.bin)
        return b"".join([struct.pack("<III", _GLB_MAGIC, 2, total),
                         struct.pack("<II", len(text), _CHUNK_JSON), text,
                         struct.pack("<II", len(self.bin), _CHUNK_BIN), bytes(self.bin)])
