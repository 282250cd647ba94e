#pragma once
// A field context for applying single scene fields in tests: every object, clip and sprite
// exists except the sprite "missing"; references resolve to none.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace testing_support {

class Fields : public engine::FieldContext {
 public:
  std::shared_ptr<engine::GameObject> resolveObject(const std::string&) override { return nullptr; }
  [[nodiscard]] bool objectExists(const std::string&) const override { return true; }
  [[nodiscard]] bool spriteExists(const std::string& name) const override { return name != "missing"; }
  [[nodiscard]] bool clipExists(const std::string&) const override { return true; }
  [[nodiscard]] const engine::TypeRegistry& registry() const override { return registry_; }
  [[nodiscard]] std::vector<std::string> componentTypesAt(const std::string&) const override { return {}; }

 private:
  engine::TypeRegistry registry_;
};

}  // namespace testing_support
