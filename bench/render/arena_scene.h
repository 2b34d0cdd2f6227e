// A fight-sized test scene built in code: a ring floor with ropes and posts, a crowd of toon
// props, two fighters with blob shadows, a sun, a camera, and effects. The benchmark sizes it
// to a number of renderers and particles.
#pragma once

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_lighting.h"

namespace rs::bench {

// Position and scale are local, so they count from the parent when there is one and from the world
// otherwise. The renderer is returned so that the caller can still adjust its material, as the
// floor does.
inline MeshRenderer* toonMesh(World& world, const std::string& name, const std::string& mesh,
                              Vec3 at, Vec3 scale, Color colour, Object* parent = nullptr) {
  Object* o = world.createObject(name, parent);
  o->transform().setLocalPosition(at);
  o->transform().setLocalScale(scale);
  auto* r = o->addComponent<MeshRenderer>();
  r->mesh = mesh;
  r->material.baseColor = colour;
  return r;
}

// A stand-in fighter: capsule body, sphere head, box fists; the costume colours of a hero.
inline Object* fighter(World& world, const std::string& name, Vec3 at, Color suit, Color trim) {
  // The parts below are children with offsets from this root at the feet, so moving the root moves
  // the whole fighter.
  Object* root = world.createObject(name);
  root->transform().setPosition(at);
  toonMesh(world, "Body", "capsule", {0, 0.68f, 0}, {0.8f, 0.62f, 0.6f}, suit, root);
  toonMesh(world, "Head", "sphere", {0, 1.5f, 0}, {0.42f, 0.42f, 0.42f}, {1.0f, 0.8f, 0.62f, 1},
           root);
  toonMesh(world, "Mask", "box", {0, 1.54f, 0.17f}, {0.36f, 0.1f, 0.12f}, trim, root);
  toonMesh(world, "FistL", "sphere", {0.42f, 0.98f, 0.25f}, {0.2f, 0.2f, 0.2f}, trim, root);
  toonMesh(world, "FistR", "sphere", {-0.42f, 0.98f, 0.25f}, {0.2f, 0.2f, 0.2f}, trim, root);
  toonMesh(world, "Belt", "cylinder", {0, 0.6f, 0}, {0.52f, 0.06f, 0.4f}, trim, root);
  Object* shadow = world.createObject("Shadow", root);
  // Lifted slightly off the surface the fighter stands on, since two surfaces at the same height
  // would flicker through each other.
  shadow->transform().setLocalPosition({0, 0.02f, 0});
  shadow->addComponent<BlobShadow>()->size = 1.1f;
  return root;
}

struct ArenaOptions {
  int props = 150;      // extra toon renderers around the ring
  int particles = 200;  // live particles kept in the air
};

// Adds everything to the given world, which owns it afterwards. The object count follows from the
// options: each prop is one more renderer, while all particles share one system.
inline void buildArena(World& world, const ArenaOptions& options = {}) {
  Object* camera = world.createObject("Main Camera");
  camera->setTag("MainCamera");
  camera->transform().setPosition({0, 2.6f, 7.5f});
  // The half turn points the camera back along z from 7.5 towards the ring at the origin, with the
  // crowd behind it; the 12 degrees tilt it down from its height of 2.6.
  camera->transform().setRotation(Quat::fromEuler({12, 180, 0}));
  camera->addComponent<Camera>()->fieldOfView = 50;

  Object* sun = world.createObject("Sun");
  sun->transform().setRotation(Quat::fromEuler({50, 150, 0}));
  sun->addComponent<DirectionalLight>();

  auto* floor = toonMesh(world, "Floor", "plane", {0, 0, 0}, {3, 1, 3}, {0.55f, 0.62f, 0.7f, 1});
  // The floor is a backdrop, so it goes without the outline and rim light that the other meshes
  // keep by default.
  floor->material.outline = false;
  floor->material.rimStrength = 0;
  toonMesh(world, "Canvas", "box", {0, 0.15f, 0}, {7, 0.3f, 5}, {0.92f, 0.9f, 0.84f, 1});
  const Color ropes[3] = {{0.95f, 0.15f, 0.15f, 1}, {1, 1, 1, 1}, {0.15f, 0.35f, 0.95f, 1}};
  // Three ropes at heights 0.8, 1.15 and 1.5, one colour per height. The side facing the camera
  // gets none, which keeps the view of the fighters open.
  for (int i = 0; i < 3; ++i) {
    toonMesh(world, "RopeBack", "box", {0, 0.8f + 0.35f * i, -2.45f}, {7, 0.06f, 0.06f}, ropes[i]);
    toonMesh(world, "RopeLeft", "box", {3.45f, 0.8f + 0.35f * i, 0}, {0.06f, 0.06f, 5}, ropes[i]);
    toonMesh(world, "RopeRight", "box", {-3.45f, 0.8f + 0.35f * i, 0}, {0.06f, 0.06f, 5}, ropes[i]);
  }
  // Both loops use the same offsets as the ropes, so the four posts stand where the rope lines
  // meet or end.
  for (float x : {-3.45f, 3.45f})
    for (float z : {-2.45f, 2.45f})
      toonMesh(world, "Post", "cylinder", {x, 0.8f, z}, {0.25f, 0.8f, 0.25f},
               {0.95f, 0.8f, 0.15f, 1});

  // A height of 0.3 is the top of the canvas: its centre is at 0.15 and it is 0.3 thick. Changing
  // the canvas means moving both fighters too.
  fighter(world, "Hero", {1.0f, 0.3f, 0.4f}, {0.12f, 0.35f, 0.95f, 1}, {0.95f, 0.12f, 0.12f, 1});
  fighter(world, "Rival", {-1.2f, 0.3f, -0.2f}, {0.15f, 0.7f, 0.2f, 1}, {0.45f, 0.1f, 0.6f, 1});

  // The crowd: rows of bright blocky fans behind the ring.
  const Color shirts[5] = {{1, 0.5f, 0.1f, 1},
                           {0.9f, 0.2f, 0.5f, 1},
                           {0.2f, 0.7f, 0.9f, 1},
                           {0.95f, 0.85f, 0.2f, 1},
                           {0.5f, 0.3f, 0.85f, 1}};
  for (int i = 0; i < options.props; ++i) {
    // Seats fill row by row, 25 to a row, each row further back and higher. Fan 30 is row 1, seat
    // 5: x = -9.6 + 4 = -5.6, z = -5.6, y = 0.95.
    const int row = i / 25, seat = i % 25;
    const float x = -9.6f + seat * 0.8f, z = -4.5f - row * 1.1f, y = 0.5f + row * 0.45f;
    // Stepping by 7 through five shirts gives 0, 2, 4, 1, 3 and repeats, so neighbours in a row
    // never match. A row of 25 is a multiple of five, so each column keeps one colour.
    toonMesh(world, "Fan", i % 3 == 0 ? "sphere" : "capsule", {x, y, z},
             {0.5f, i % 3 == 0 ? 0.5f : 0.45f, 0.5f}, shirts[(i * 7) % 5]);
  }

  // Effects kept going for the whole run.
  if (options.particles > 0) {
    Object* sparks = world.createObject("Sparks");
    sparks->transform().setPosition({0, 1.4f, 0.3f});
    auto* p = sparks->addComponent<ParticleSystem>();
    p->loop = true;
    p->burst = 0;
    p->duration = 1;
    p->lifetime = 1;
    p->lifetimeRandom = 0;
    // Live particles settle at rate times lifetime: 200 a second living exactly 1 second gives
    // 200. The lifetime must stay 1 with no random part for the option to mean a live count, and
    // with no burst the air takes about a second to fill.
    p->rate = float(options.particles);
    p->maxParticles = options.particles;
    p->speed = 2.5f;
    p->drag = 1;
    p->startSize = 0.3f;
    p->endSize = 0.05f;
    p->startColor = {1, 0.95f, 0.6f, 1};
    p->endColor = {1, 0.4f, 0.1f, 0};
    p->shape = ParticleShape::Spark;
    p->additive = true;
    p->destroyWhenDone = false;
  }
}

}  // namespace rs::bench
