/*
 * Owns one TypeInfo for each name in a process-wide map. Types are added first; linkBases() then
 * fills in base pointers, which the field and operation lookups and isA() follow from derived to
 * base.
 */
#include "platform/core/registry.h"

#include <map>
#include <memory>

namespace rs {
namespace {
std::map<std::string, std::unique_ptr<TypeInfo>>& types() {
  static std::map<std::string, std::unique_ptr<TypeInfo>> t;
  return t;
}
template <class List>
auto findIn(const TypeInfo* t, List TypeInfo::*list, const std::string& n)
    -> decltype(&(t->*list)[0]) {
  // The derived type is searched first, so its entry hides a base's entry of the same name.
  for (; t; t = t->base)
    for (auto& e : t->*list)
      if (e.name == n) return &e;
  return nullptr;
}
}  // namespace

const FieldInfo* TypeInfo::findField(const std::string& n) const {
  return findIn(this, &TypeInfo::fields, n);
}
const OpInfo* TypeInfo::findOp(const std::string& n) const {
  return findIn(this, &TypeInfo::ops, n);
}
const FieldInfo* TypeInfo::findStaticField(const std::string& n) const {
  return findIn(this, &TypeInfo::staticFields, n);
}
const OpInfo* TypeInfo::findStaticOp(const std::string& n) const {
  return findIn(this, &TypeInfo::staticOps, n);
}
bool TypeInfo::isA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

const TypeInfo* Registry::find(const std::string& name) {
  auto it = types().find(name);
  return it == types().end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> Registry::all() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : types()) out.push_back(t.get());
  return out;
}

void Registry::linkBases() {
  // baseEntry is read only now because it may have been null when the derived type was registered.
  for (auto& [n, t] : types())
    if (t->baseEntry) t->base = *t->baseEntry;
}

TypeInfo& Registry::add(const std::string& name) {
  // A repeated name gets its existing entry back, so references and pointers to it stay valid.
  auto& slot = types()[name];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->name = name;
  }
  return *slot;
}

}  // namespace rs
