"""Reads binary glTF 2.0 files back and checks their structure.

Used to validate what the builder wrote and by the preview renderer. Every
problem raises GlbError with the file and the offending field in the text.
"""
import json
import math
import struct

_COMPONENT_FORMATS = {5120: "b", 5121: "B", 5122: "h", 5123: "H", 5125: "I", 5126: "f"}
_NORMALIZED_MAX = {"b": 127, "B": 255, "h": 32767, "H": 65535}
_TYPE_WIDTHS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


class GlbError(Exception):
    pass


class Glb:
    def __init__(self, path, doc, binary):
        self.path = path
        self.json = doc
        self.bin = binary

    def fail(self, what):
        raise GlbError("%s: %s" % (self.path, what))

    def accessor(self, index):
        """The accessor's rows as tuples (floats or ints)."""
        accessors = self.json.get("accessors", [])
        if not 0 <= index < len(accessors):
            self.fail("accessor %d does not exist" % index)
        acc = accessors[index]
        where = "accessors[%d]" % index
        fmt = _COMPONENT_FORMATS.get(acc.get("componentType"))
        width = _TYPE_WIDTHS.get(acc.get("type"))
        if fmt is None or width is None:
            self.fail("%s has componentType %r / type %r" % (where, acc.get("componentType"), acc.get("type")))
        count = acc.get("count", 0)
        views = self.json.get("bufferViews", [])
        view_index = acc.get("bufferView")
        if not isinstance(view_index, int) or not 0 <= view_index < len(views):
            self.fail("%s.bufferView %r does not exist" % (where, view_index))
        view = views[view_index]
        size = struct.calcsize("<" + fmt)
        stride = view.get("byteStride", size * width)
        start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
        if start % size:
            self.fail("%s starts at byte %d, not aligned to its %d-byte components" % (where, start, size))
        needed = (count - 1) * stride + size * width if count else 0
        if acc.get("byteOffset", 0) + needed > view["byteLength"]:
            self.fail("%s reads past the end of bufferViews[%d]" % (where, view_index))
        if view.get("byteOffset", 0) + view["byteLength"] > len(self.bin):
            self.fail("bufferViews[%d] reaches past the BIN chunk" % view_index)
        rows = []
        for i in range(count):
            off = start + i * stride
            rows.append(struct.unpack_from("<%d%s" % (width, fmt), self.bin, off))
        if acc.get("normalized"):
            # glTF's normalised integers: the largest value is 1, signed ones floor at -1.
            scale = float(_NORMALIZED_MAX.get(fmt, 1))
            rows = [tuple(max(c / scale, -1.0) for c in r) for r in rows]
        return rows

    def node_index(self, name):
        for i, node in enumerate(self.json.get("nodes", [])):
            if node.get("name") == name:
                return i
        return None

    def parents(self):
        out = {}
        for i, node in enumerate(self.json.get("nodes", [])):
            for c in node.get("children", []):
                out[c] = i
        return out


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    return parse(data, path)


def parse(data, path="<memory>"):
    if len(data) < 20:
        raise GlbError("%s: %d bytes is too short for a GLB header" % (path, len(data)))
    magic, version, total = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67:
        raise GlbError("%s: header magic is 0x%08x, not 'glTF'" % (path, magic))
    if version != 2:
        raise GlbError("%s: header version is %d, expected 2" % (path, version))
    if total != len(data):
        raise GlbError("%s: header length %d differs from file size %d" % (path, total, len(data)))
    json_len, json_type = struct.unpack_from("<II", data, 12)
    if json_type != 0x4E4F534A:
        raise GlbError("%s: first chunk type is 0x%08x, not JSON" % (path, json_type))
    if json_len % 4 or 20 + json_len > len(data):
        raise GlbError("%s: JSON chunk length %d is not padded or runs past the file" % (path, json_len))
    try:
        doc = json.loads(data[20:20 + json_len].decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as e:
        raise GlbError("%s: JSON chunk does not parse: %s" % (path, e))
    binary = b""
    offset = 20 + json_len
    if offset < len(data):
        bin_len, bin_type = struct.unpack_from("<II", data, offset)
        if bin_type != 0x004E4942:
            raise GlbError("%s: second chunk type is 0x%08x, not BIN" % (path, bin_type))
        if bin_len % 4 or offset + 8 + bin_len != len(data):
            raise GlbError("%s: BIN chunk length %d is not padded or does not end the file" % (path, bin_len))
        binary = data[offset + 8:offset + 8 + bin_len]
    buffers = doc.get("buffers", [])
    if buffers and buffers[0].get("byteLength", 0) > len(binary):
        raise GlbError("%s: buffers[0].byteLength %d exceeds the BIN chunk (%d bytes)"
                       % (path, buffers[0]["byteLength"], len(binary)))
    return Glb(path, doc, binary)


def validate(glb):
    """Deeper checks: asset version, node tree, accessor bounds, index
    ranges, animation samplers. Returns a summary dict."""
    doc = glb.json
    if doc.get("asset", {}).get("version") != "2.0":
        glb.fail("asset.version is %r, expected \"2.0\"" % doc.get("asset", {}).get("version"))
    nodes = doc.get("nodes", [])
    seen_parent = {}
    for i, node in enumerate(nodes):
        for c in node.get("children", []):
            if not 0 <= c < len(nodes):
                glb.fail("nodes[%d].children names missing node %d" % (i, c))
            if c in seen_parent:
                glb.fail("node %d has two parents (%d and %d)" % (c, seen_parent[c], i))
            seen_parent[c] = i
        rot = node.get("rotation")
        if rot is not None and abs(math.sqrt(sum(x * x for x in rot)) - 1.0) > 1e-4:
            glb.fail("nodes[%d] (%s).rotation is not a unit quaternion" % (i, node.get("name")))
    for i, acc in enumerate(doc.get("accessors", [])):
        rows = glb.accessor(i)
        if "min" in acc and "max" in acc and rows:
            for c in range(len(rows[0])):
                lo = min(r[c] for r in rows)
                hi = max(r[c] for r in rows)
                if abs(lo - acc["min"][c]) > 1e-6 or abs(hi - acc["max"][c]) > 1e-6:
                    glb.fail("accessors[%d] min/max %r/%r disagree with the data %r/%r"
                             % (i, acc["min"], acc["max"], lo, hi))
    triangles = 0
    for m, mesh in enumerate(doc.get("meshes", [])):
        for p, prim in enumerate(mesh.get("primitives", [])):
            where = "meshes[%d].primitives[%d]" % (m, p)
            pos = prim.get("attributes", {}).get("POSITION")
            if pos is None:
                glb.fail("%s has no POSITION" % where)
            pacc = doc["accessors"][pos]
            if "min" not in pacc or "max" not in pacc:
                glb.fail("%s POSITION accessor %d has no min/max" % (where, pos))
            count = pacc["count"]
            normal = prim["attributes"].get("NORMAL")
            if normal is not None and doc["accessors"][normal]["count"] != count:
                glb.fail("%s NORMAL count differs from POSITION count" % where)
            if "indices" in prim:
                idx = [r[0] for r in glb.accessor(prim["indices"])]
                if idx and max(idx) >= count:
                    glb.fail("%s index %d is beyond its %d vertices" % (where, max(idx), count))
                if len(idx) % 3:
                    glb.fail("%s index count %d is not a multiple of 3" % (where, len(idx)))
                triangles += len(idx) // 3
            else:
                triangles += count // 3
            mat = prim.get("material")
            if mat is not None and not 0 <= mat < len(doc.get("materials", [])):
                glb.fail("%s material %d does not exist" % (where, mat))
    for a, anim in enumerate(doc.get("animations", [])):
        where = "animations[%d] (%s)" % (a, anim.get("name"))
        for s, sampler in enumerate(anim.get("samplers", [])):
            times = [r[0] for r in glb.accessor(sampler["input"])]
            if any(t1 < t0 for t0, t1 in zip(times, times[1:])):
                glb.fail("%s sampler %d times are not increasing" % (where, s))
            if sampler.get("interpolation", "LINEAR") not in ("LINEAR", "STEP"):
                glb.fail("%s sampler %d interpolation %r is not LINEAR or STEP"
                         % (where, s, sampler.get("interpolation")))
            if len(glb.accessor(sampler["output"])) != len(times):
                glb.fail("%s sampler %d has %d outputs for %d times"
                         % (where, s, len(glb.accessor(sampler["output"])), len(times)))
        for c, ch in enumerate(anim.get("channels", [])):
            node = ch.get("target", {}).get("node")
            if not isinstance(node, int) or not 0 <= node < len(nodes):
                glb.fail("%s channel %d targets missing node %r" % (where, c, node))
    return {"nodes": len(nodes), "triangles": triangles,
            "animations": len(doc.get("animations", [])), "bytes": len(glb.bin)}
