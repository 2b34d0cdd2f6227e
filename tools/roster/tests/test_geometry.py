import math
import unittest

from rosterlib import geometry as geo
from rosterlib import shapes2d
from rosterlib import vecmath as vm


def closed_solids():
    return {
        "cylinder": geo.loft([geo.Ring((0, 0, 0), 0.1, 0.2), geo.Ring((0, 1, 0), 0.1, 0.2)]),
        "cone tip": geo.loft([geo.Ring((0, 0, 0), 0.3, 0.3), geo.Ring((0, 0.5, 0), 0.0, 0.0)]),
        "boxy section along z": geo.loft([geo.Ring((0, 0, -1), 0.2, 0.1, 4.0),
                                          geo.Ring((0, 0, 1), 0.1, 0.05, 4.0)], axis="z"),
        "bulging three rings": geo.loft([geo.Ring((0, 0, 0), 0.1, 0.1), geo.Ring((0, 0.3, 0.05), 0.3, 0.2),
                                         geo.Ring((0, 0.6, 0), 0.1, 0.1)], sides=10),
        "ellipsoid": geo.ellipsoid((1, 2, 3), (0.3, 0.2, 0.1)),
        "turned box": geo.box((0.5, 0, 0), (0.1, 0.2, 0.3), vm.quat_axis_angle((1, 1, 0), 40)),
        "extruded star with back": geo.extrude(shapes2d.star()[0], 0.2, back=True),
        "extruded bat with back": geo.extrude(shapes2d.bat()[0], 0.1, back=True),
    }


def signed_volume(faces):
    """Divergence theorem: positive when every face is wound outward."""
    total = 0.0
    for f in faces:
        for k in range(1, len(f) - 1):
            total += vm.dot(f[0], vm.cross(f[k], f[k + 1])) / 6.0
    return total


class SolidTest(unittest.TestCase):
    def test_closed_solids_are_wound_outward(self):
        # A face wound inward renders inside out under back-face culling.
        for name, faces in closed_solids().items():
            with self.subTest(name):
                self.assertGreater(signed_volume(faces), 0.0)
                flipped = [list(reversed(f)) for f in faces]
                self.assertLess(signed_volume(flipped), 0.0)

    def test_mirror_keeps_faces_outward(self):
        faces = geo.box((0.3, 0.1, 0.0), (0.1, 0.1, 0.1))
        mirrored = geo.mirror_x(faces)
        self.assertGreater(signed_volume(mirrored), 0.0)
        self.assertAlmostEqual(min(p[0] for f in mirrored for p in f), -0.4)

    def test_cylinder_volume_matches_its_polygon_section(self):
        sides = 8
        faces = geo.loft([geo.Ring((0, 0, 0), 1.0, 1.0), geo.Ring((0, 2, 0), 1.0, 1.0)], sides=sides)
        octagon_area = 0.5 * sides * math.sin(2 * math.pi / sides)
        self.assertAlmostEqual(signed_volume(faces), octagon_area * 2.0, places=6)


class TriangulateTest(unittest.TestCase):
    def test_concave_outlines_are_covered_exactly(self):
        for name, make in shapes2d.EMBLEMS.items():
            for i, poly in enumerate(make()):
                with self.subTest(emblem=name, polygon=i):
                    pts = geo._ccw(poly)
                    tris = geo.triangulate(pts)
                    self.assertEqual(len(tris), len(pts) - 2)
                    area = sum(abs(geo._signed_area([pts[a], pts[b], pts[c]])) for a, b, c in tris)
                    self.assertAlmostEqual(area, abs(geo._signed_area(pts)), places=9)


class MeshBuilderTest(unittest.TestCase):
    def test_flat_and_smooth_groups(self):
        faces = geo.box((0, 0, 0), (1, 1, 1))
        flat, smooth = geo.MeshBuilder(), geo.MeshBuilder()
        flat.add(faces, "m")
        smooth.add(faces, "m", smooth=True)
        fpos, fnorm, fidx = flat.groups["m"]
        spos, snorm, sidx = smooth.groups["m"]
        self.assertEqual(len(fidx), 36)
        self.assertEqual(len(sidx), 36)
        self.assertEqual(len(fpos), 24)   # a vertex per face corner: hard edges
        self.assertEqual(len(spos), 8)    # shared corners: one averaged normal each
        for p, n in zip(spos, snorm):
            self.assertAlmostEqual(vm.dot(vm.normalized(p), n), 1.0, places=6)
        for n in fnorm:
            self.assertAlmostEqual(max(abs(c) for c in n), 1.0)

    def test_degenerate_faces_are_dropped(self):
        mb = geo.MeshBuilder()
        mb.add([[(0, 0, 0), (1, 0, 0), (2, 0, 0)]], "m")
        self.assertTrue(mb.empty())


if __name__ == "__main__":
    unittest.main()
