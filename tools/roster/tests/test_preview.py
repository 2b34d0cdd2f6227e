import struct
import unittest
import zlib

from helpers import MODELS_DIR
import preview
from rosterlib import animeval, glb_reader, raster
from rosterlib.glb_writer import GltfDocument
from rosterlib import vecmath as vm

HALF_TURN_Z = (0.0, 0.0, 1.0, 0.0)


class SamplingTest(unittest.TestCase):
    def clip(self, interpolation):
        return animeval.Clip("c", [
            ("Arm", "rotation", [0.0, 1.0], [vm.QUAT_IDENTITY, vm.quat_axis_angle((0, 0, 1), 90)],
             interpolation),
            ("Hips", "translation", [0.0, 0.5, 1.0], [(0, 1, 0), (0, 0.8, 0), (0, 1, 0)], interpolation)])

    def test_linear_interpolates_and_slerps(self):
        s = self.clip("LINEAR").sample(0.5)
        self.assertTrue(vm.length(vm.sub(s["Arm"]["rotation"][:3],
                                         vm.quat_axis_angle((0, 0, 1), 45)[:3])) < 1e-9)
        self.assertAlmostEqual(self.clip("LINEAR").sample(0.25)["Hips"]["translation"][1], 0.9)

    def test_step_holds_the_earlier_key(self):
        s = self.clip("STEP").sample(0.99)
        self.assertEqual(s["Arm"]["rotation"], vm.QUAT_IDENTITY)
        self.assertEqual(s["Hips"]["translation"], (0, 0.8, 0))

    def test_times_outside_the_clip_clamp(self):
        c = self.clip("LINEAR")
        self.assertEqual(c.sample(-1.0)["Hips"]["translation"], (0, 1, 0))
        self.assertEqual(c.sample(5.0)["Arm"]["rotation"], vm.quat_axis_angle((0, 0, 1), 90))
        self.assertEqual(c.length, 1.0)

    def test_hips_offset_moves_to_the_models_own_hips(self):
        sample = {"Hips": {"translation": (0.0, 0.5, 0.2), "rotation": HALF_TURN_Z}}
        out = animeval.retarget(sample, clip_rest_hips=(0.0, 0.98, 0.0), model_rest_hips=(0.0, 1.25, 0.0))
        self.assertTrue(vm.length(vm.sub(out["Hips"]["translation"], (0.0, 0.77, 0.2))) < 1e-9)
        self.assertEqual(out["Hips"]["rotation"], HALF_TURN_Z)
        self.assertEqual(sample["Hips"]["translation"], (0.0, 0.5, 0.2), "input left alone")


class RasterTest(unittest.TestCase):
    def test_triangle_covers_only_its_inside(self):
        canvas = raster.Canvas(20, 20)
        canvas.triangle((2, 2, 0), (18, 2, 0), (2, 18, 0), (255, 0, 0), 1)
        self.assertEqual(canvas.color[5 * 20 + 5], (255, 0, 0))
        self.assertEqual(canvas.color[17 * 20 + 17], raster.BACKGROUND)

    def test_faces_turned_away_from_the_camera_are_culled(self):
        for name, winding, drawn in [("towards", [0, 1, 2], True), ("away", [0, 2, 1], False)]:
            with self.subTest(name):
                doc = GltfDocument()
                tri = [(-1.0, 0.0, 0.0), (1.0, 0.0, 0.0), (0.0, 2.0, 0.0)]
                mesh = doc.add_mesh("T", [(tri, [(0, 0, 1)] * 3, winding, doc.material("m", (1, 1, 1, 1)))])
                doc.add_node("T", mesh=mesh)
                glb = glb_reader.parse(doc.to_bytes())
                canvas = raster.Canvas(40, 40)
                raster.draw_model(canvas, glb, raster.View(0, 0, 10, 20, 30))
                self.assertEqual(canvas.color[25 * 40 + 20] != raster.BACKGROUND, drawn)

    def test_nearer_triangle_wins(self):
        canvas = raster.Canvas(10, 10)
        canvas.triangle((0, 0, 5), (10, 0, 5), (0, 10, 5), (0, 0, 255), 1)
        canvas.triangle((0, 0, 1), (10, 0, 1), (0, 10, 1), (0, 255, 0), 2)
        canvas.triangle((0, 0, 3), (10, 0, 3), (0, 10, 3), (255, 0, 0), 3)
        self.assertEqual(canvas.color[2 * 10 + 2], (0, 255, 0))

    def test_outline_marks_the_silhouette(self):
        canvas = raster.Canvas(12, 12)
        canvas.triangle((1, 1, 0), (11, 1, 0), (1, 11, 0), (200, 200, 200), 1)
        canvas.outline(0.1)
        self.assertEqual(canvas.color[1 * 12 + 1], raster.OUTLINE)
        self.assertEqual(canvas.color[3 * 12 + 3], (200, 200, 200))

    def test_png_and_ppm_encode_the_pixels(self):
        canvas = raster.Canvas(3, 2)
        canvas.color[0] = (1, 2, 3)
        png = canvas.png()
        self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
        width, height = struct.unpack(">II", png[16:24])
        self.assertEqual((width, height), (3, 2))
        idat = png.index(b"IDAT")
        length = struct.unpack(">I", png[idat - 4:idat])[0]
        raw = zlib.decompress(png[idat + 4:idat + 4 + length])
        self.assertEqual(raw[:4], b"\x00\x01\x02\x03")
        self.assertEqual(len(raw), 2 * (1 + 3 * 3))
        self.assertTrue(canvas.ppm().startswith(b"P6 3 2 255\n"))


class PreviewOnBuiltAssetsTest(unittest.TestCase):
    def test_clip_sheet_marks_hit_frames_and_draws_the_model(self):
        lib = preview.Library(MODELS_DIR)
        times = preview.sample_times(lib, "Punch1", 5)
        self.assertIn(lib.hit_times("Punch1")[0], times)
        canvas = preview.render_clips(lib, "Flash", ["Punch1"], samples=3, scale=30)
        drawn = sum(1 for c in canvas.color if c not in (raster.BACKGROUND,))
        self.assertGreater(drawn, 500)
        self.assertIn(preview.HIT_COLOR, canvas.color)

    def test_unknown_clip_is_a_clear_error(self):
        import contextlib
        import io
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            code = preview.main(["clips", "--clips", "Punch9", "--models", MODELS_DIR])
        self.assertEqual(code, 1)
        self.assertIn("unknown clip Punch9", err.getvalue())


if __name__ == "__main__":
    unittest.main()
