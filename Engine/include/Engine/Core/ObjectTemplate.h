#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Engine {

class SceneObject;

// An object template: a name and a builder that fills in a new scene object (components, children,
// editor values). Objects made from it are named after it plus "(Clone)". Whoever keeps a pointer
// to a template keeps the template alive (scene content holds its templates for the whole run).
class ObjectTemplate {
public:
    using Builder = std::function<void(SceneObject& root)>;

    ObjectTemplate(std::string templateName, Builder templateBuilder)
        : name(std::move(templateName)), builder(std::move(templateBuilder)) {}

    const std::string& Name() const { return name; }
    void Build(SceneObject& root) const {
        if (builder) {
            builder(root);
        }
    }

private:
    std::string name;
    Builder builder;
};

} // namespace Engine
