"""Writes binary glTF 2.0 (.glb): one buffer, accessors with bounds, nodes,
meshes, materials and node animations."""
import json
import struct

FLOAT = 5126
UNSIGNED_SHORT = 5123
UNSIGNED_INT = 5125
ARRAY_BUFFER = 34962
ELEMENT_ARRAY_BUFFER = 34963
TRIANGLES = 4

_COMPONENTS = {"SCALAR": 1, "VEC3": 3, "VEC4": 4}
_GLB_MAGIC = 0x46546C67
_CHUNK_JSON = 0x4E4F534A
_CHUNK_BIN = 0x004E4942


class GltfDocument:
    def __init__(self, generator="Ringside roster tool"):
        self.json = {"asset": {"version": "2.0", "generator": generator},
                     "scene": 0, "scenes": [{"nodes": []}], "nodes": [],
                     "buffers": [], "bufferViews": [], "accessors": []}
        self.bin = bytearray()
        self._materials = {}

    # -- buffers -----------------------------------------------------------
    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target is not None:
            view["target"] = target
        self.bin.extend(data)
        self.json["bufferViews"].append(view)
        return len(self.json["bufferViews"]) - 1

    def add_floats(self, values, kind, target=None):
        """An accessor over float tuples (or floats for SCALAR), with min/max."""
        width = _COMPONENTS[kind]
        rows = [(v,) if width == 1 else tuple(v) for v in values]
        if not rows or any(len(r) != width for r in rows):
            raise ValueError("accessor rows must all have %d components" % width)
        flat = [float(c) for r in rows for c in r]
        view = self._view(struct.pack("<%df" % len(flat), *flat), target)
        # Bounds are taken from the float32 values as stored, so readers that
        # compare them with the data see exact agreement.
        stored = struct.unpack("<%df" % len(flat), struct.pack("<%df" % len(flat), *flat))
        cols = [stored[i::width] for i in range(width)]
        accessor = {"bufferView": view, "componentType": FLOAT, "count": len(rows),
                    "type": kind, "min": [min(c) for c in cols], "max": [max(c) for c in cols]}
        self.json["accessors"].append(accessor)
        return len(self.json["accessors"]) - 1

    def add_indices(self, indices):
        if max(indices) < 65536:
            ctype, fmt = UNSIGNED_SHORT, "H"
        else:
            ctype, fmt = UNSIGNED_INT, "I"
        view = self._view(struct.pack("<%d%s" % (len(indices), fmt), *indices),
                          ELEMENT_ARRAY_BUFFER)
        self.json["accessors"].append({"bufferView": view, "componentType": ctype,
                                       "count": len(indices), "type": "SCALAR",
                                       "min": [min(indices)], "max": [max(indices)]})
        return len(self.json["accessors"]) - 1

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
            prims.append({"attributes": {"POSITION": self.add_floats(positions, "VEC3", ARRAY_BUFFER),
                                         "NORMAL": self.add_floats(normals, "VEC3", ARRAY_BUFFER)},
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
            output = self.add_floats(values, kind)
            anim["samplers"].append({"input": time_accessors[key], "output": output,
                                     "interpolation": interpolation})
            anim["channels"].append({"sampler": len(anim["samplers"]) - 1,
                                     "target": {"node": node, "path": path}})
        if extras:
            anim["extras"] = extras
        self.json.setdefault("animations", []).append(anim)

    # -- output ------------------------------------------------------------
    def to_bytes(self):
        while len(self.bin) % 4:
            self.bin.append(0)
        doc = dict(self.json)
        doc["buffers"] = [{"byteLength": len(self.bin)}]
        text = json.dumps(doc, separators=(",", ":")).encode("utf-8")
        while len(text) % 4:
            text += b" "
        total = 12 + 8 + len(text) + 8 + len(self.bin)
        return b"".join([struct.pack("<III", _GLB_MAGIC, 2, total),
                         struct.pack("<II", len(text), _CHUNK_JSON), text,
                         struct.pack("<II", len(self.bin), _CHUNK_BIN), bytes(self.bin)])
