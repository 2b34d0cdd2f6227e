"""Assembles a hero's glTF document: the skeleton nodes, one mesh per part
node, and the materials."""
from . import body, gear, head
from . import skeleton
from . import vecmath as vm
from .glb_writer import GltfDocument
from .parts import FigureParts


def linear_rgba(hex_color):
    r, g, b = (int(hex_color[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    return (vm.srgb_to_linear(r), vm.srgb_to_linear(g), vm.srgb_to_linear(b), 1.0)


def add_skeleton(doc, proportions):
    """Adds the joint nodes; returns joint name -> node index."""
    rest = skeleton.rest_translations(proportions)
    index = {}
    for name, parent in skeleton.JOINT_TREE:
        index[name] = doc.add_node(name, rest[name], parent=index.get(parent))
    return index


def figure_parts(hero):
    p = skeleton.proportions(hero["build"], hero["figure"])
    fp = FigureParts(hero, p)
    body.build(fp)
    head.build(fp)
    gear.build(fp)
    return fp


def build_document(hero):
    fp = figure_parts(hero)
    doc = GltfDocument()
    nodes = add_skeleton(doc, fp.p)
    for name, parent, translation in fp.extra_nodes:
        nodes[name] = doc.add_node(name, translation, parent=nodes[parent])
    for node_name, builder in fp.meshes.items():
        if builder.empty():
            continue
        primitives = []
        for material, (positions, normals, indices) in builder.groups.items():
            if not indices:
                continue
            base = linear_rgba(material.hex)
            emissive = base[:3] if material.glow else (0.0, 0.0, 0.0)
            index = doc.material(material.name, base, emissive,
                                 metallic=0.5 if material.metal else 0.0,
                                 roughness=0.45 if material.metal else 0.8)
            primitives.append((positions, normals, indices, index))
        mesh = doc.add_mesh(node_name + "_Geo", primitives)
        if node_name in skeleton.PARENT:
            doc.add_node(node_name + "_Geo", parent=nodes[node_name], mesh=mesh)
        else:
            doc.json["nodes"][nodes[node_name]]["mesh"] = mesh
    return doc, fp
