import json
import struct
import unittest

from rosterlib import geometry as geo
from rosterlib import glb_reader
from rosterlib.glb_writer import GltfDocument, short_float


def small_document():
    """Two nodes, a three-material-free box and one animation."""
    doc = GltfDocument()
    root = doc.add_node("Root")
    child = doc.add_node("Arm", (0.0, 1.0, 0.0), parent=root)
    mb = geo.MeshBuilder()
    mb.add(geo.box((0, 0.5, 0), (0.25, 0.5, 0.1)), "m")
    positions, normals, indices = mb.groups["m"]
    mat = doc.material("red", (1, 0, 0, 1), emissive=(0.5, 0, 0))
    mesh = doc.add_mesh("Box", [(positions, normals, indices, mat)])
    doc.add_node("Arm_Geo", parent=child, mesh=mesh)
    doc.add_animation("Wave", [(child, "rotation", [0.0, 0.5, 1.0],
                                [(0, 0, 0, 1), (0, 0, 0.7071068, 0.7071068), (0, 0, 0, 1)], "LINEAR"),
                               (root, "translation", [0.0, 1.0], [(0, 0, 0), (0, 0, 1)], "STEP")],
                      extras={"loop": True})
    return doc


def split(data):
    json_len = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + json_len])
    binary = bytearray(data[20 + json_len + 8:])
    return doc, binary


def join(doc, binary):
    text = json.dumps(doc).encode()
    while len(text) % 4:
        text += b" "
    binary = bytes(binary)
    total = 12 + 8 + len(text) + 8 + len(binary)
    return (struct.pack("<III", 0x46546C67, 2, total) + struct.pack("<II", len(text), 0x4E4F534A) + text
            + struct.pack("<II", len(binary), 0x004E4942) + binary)


class RoundTripTest(unittest.TestCase):
    def test_written_file_reads_back_with_its_data(self):
        data = small_document().to_bytes()
        glb = glb_reader.parse(data, "small.glb")
        summary = glb_reader.validate(glb)
        self.assertEqual(summary["triangles"], 12)
        self.assertEqual(summary["animations"], 1)
        self.assertEqual(len(data) % 4, 0)
        pos = glb.json["meshes"][0]["primitives"][0]["attributes"]["POSITION"]
        acc = glb.json["accessors"][pos]
        # The bounds are written short, and read back as the very float32 values stored.
        self.assertEqual(acc["min"], [-0.25, 0.0, -0.1])
        self.assertEqual(acc["max"], [0.25, 1.0, 0.1])
        anim = glb.json["animations"][0]
        times = [r[0] for r in glb.accessor(anim["samplers"][0]["input"])]
        self.assertEqual(times, [0.0, 0.5, 1.0])
        self.assertEqual(anim["samplers"][1]["interpolation"], "STEP")
        self.assertEqual(anim["extras"], {"loop": True})
        self.assertEqual(glb.json["materials"][0]["emissiveFactor"], [0.5, 0.0, 0.0])

    def test_identical_materials_are_shared(self):
        doc = GltfDocument()
        a = doc.material("a", (1, 0, 0, 1))
        b = doc.material("b", (1, 0, 0, 1))
        c = doc.material("c", (1, 0, 0, 1), metallic=0.5)
        self.assertEqual(a, b)
        self.assertNotEqual(a, c)

    def test_one_view_per_kind_of_data_and_bounds_only_where_gltf_asks(self):
        glb = glb_reader.parse(small_document().to_bytes())
        views = glb.json["bufferViews"]
        self.assertEqual([v.get("target") for v in views], [34962, 34962, 34963, None])
        self.assertEqual([v.get("byteStride") for v in views], [12, 4, None, None])
        self.assertEqual(glb.json["extensionsRequired"], ["KHR_mesh_quantization"])
        indices = glb.json["accessors"][glb.json["meshes"][0]["primitives"][0]["indices"]]
        self.assertEqual(indices["componentType"], 5121, "24 vertices: byte indices")
        prim = glb.json["meshes"][0]["primitives"][0]
        anim = glb.json["animations"][0]
        bounded = {prim["attributes"]["POSITION"]} | {s["input"] for s in anim["samplers"]}
        for i, acc in enumerate(glb.json["accessors"]):
            self.assertEqual("min" in acc and "max" in acc, i in bounded, "accessor %d" % i)

    def test_normals_are_bytes_within_half_a_degree(self):
        doc = GltfDocument()
        normals = [(0.0, 0.0, 1.0), (0.6, 0.0, -0.8), (0.57735, -0.57735, 0.57735)]
        mesh = doc.add_mesh("T", [([(0, 0, 0), (1, 0, 0), (0, 1, 0)], normals, [0, 1, 2],
                                   doc.material("m", (1, 1, 1, 1)))])
        doc.add_node("T", mesh=mesh)
        glb = glb_reader.parse(doc.to_bytes())
        read = glb.accessor(glb.json["meshes"][0]["primitives"][0]["attributes"]["NORMAL"])
        for want, got in zip(normals, read):
            length = sum(c * c for c in got) ** 0.5
            cosine = sum(a * b for a, b in zip(want, got)) / length
            self.assertGreater(cosine, 0.99996, (want, got))  # cos(0.5 degrees)

    def test_identical_keys_share_one_accessor(self):
        doc = GltfDocument()
        node = doc.add_node("Joint")
        still = [(node, "rotation", [0.0, 1.0], [(0, 0, 0, 1), (0, 0, 0, 1)], "LINEAR")]
        doc.add_animation("A", still)
        doc.add_animation("B", still)
        glb = glb_reader.parse(doc.to_bytes())
        a, b = (anim["samplers"][0] for anim in glb.json["animations"])
        self.assertEqual((a["input"], a["output"]), (b["input"], b["output"]))
        self.assertEqual(len(glb.json["accessors"]), 2)

    def test_short_floats_read_back_as_the_same_float32(self):
        for value in (0.1, 0.9527777777777777, -1e-7, 123456.789, 1.0, 0.0, 3.4e38):
            stored = struct.pack("<f", value)
            self.assertEqual(struct.pack("<f", short_float(value)), stored, value)
        self.assertEqual(short_float(0.10000000149011612), 0.1)

    def test_buffer_views_are_aligned(self):
        glb = glb_reader.parse(small_document().to_bytes())
        for view in glb.json["bufferViews"]:
            self.assertEqual(view["byteOffset"] % 4, 0)


def _first_index_to(doc, binary, value):
    acc = doc["accessors"][doc["meshes"][0]["primitives"][0]["indices"]]
    offset = doc["bufferViews"][acc["bufferView"]]["byteOffset"] + acc.get("byteOffset", 0)
    struct.pack_into("<H", binary, offset, value)


def _corrupt(mutate):
    doc, binary = split(small_document().to_bytes())
    out = mutate(doc, binary)
    return out if isinstance(out, bytes) else join(doc, binary)


class CorruptFileTest(unittest.TestCase):
    CASES = [
        ("bad magic", lambda d, b: b"gLTX" + join(d, b)[4:], "magic"),
        ("version 1", lambda d, b: join(d, b)[:4] + struct.pack("<I", 1) + join(d, b)[8:], "version"),
        ("truncated", lambda d, b: join(d, b)[:-8], "length"),
        ("too short", lambda d, b: b"glTF", "too short"),
        ("index past vertices", lambda d, b: _first_index_to(d, b, 999), "beyond its 24 vertices"),
        ("wrong bounds",
         lambda d, b: d["accessors"][0].update(min=[5.0, 5.0, 5.0]), "min/max"),
        ("no POSITION bounds",
         lambda d, b: d["accessors"][0].pop("min"), "no min/max"),
        ("missing buffer view", lambda d, b: d["accessors"][0].update(bufferView=42), "bufferView"),
        ("unit quaternion", lambda d, b: d["nodes"][1].update(rotation=[0, 0, 0, 2]), "unit quaternion"),
        ("two parents", lambda d, b: d["nodes"][0]["children"].append(2), "two parents"),
        ("cubic spline", lambda d, b: d["animations"][0]["samplers"][0].update(interpolation="CUBICSPLINE"),
         "LINEAR or STEP"),
        ("missing material", lambda d, b: d["meshes"][0]["primitives"][0].update(material=7), "material 7"),
    ]

    def test_each_fault_is_reported_with_the_file_name(self):
        for name, mutate, words in self.CASES:
            with self.subTest(name):
                data = _corrupt(mutate)
                with self.assertRaises(glb_reader.GlbError) as caught:
                    glb_reader.validate(glb_reader.parse(data, "fighter.glb"))
                self.assertIn("fighter.glb", str(caught.exception))
                self.assertIn(words, str(caught.exception))

    def test_json_chunk_that_does_not_parse(self):
        data = bytearray(small_document().to_bytes())
        data[20] = ord("#")
        with self.assertRaises(glb_reader.GlbError) as caught:
            glb_reader.parse(bytes(data), "x.glb")
        self.assertIn("does not parse", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
