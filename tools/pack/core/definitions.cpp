/*
 * Turns templates and assets written as mappings into bundle entries. Add only stores the
 * definitions, so one may refer to another that is added later, as long as both are there before
 * Build. Build calls Expand, which works with Apply and ApplyChild to lay each node over what it
 * `is` and to fill in parameters. A result with a "class" is an asset and is finished then; a
 * template goes on through ExpandClips and StoredNode. Origins are carried along at each step, so
 * that errors can point to the source.
 */
#include "tools/pack/core/definitions.h"

#include <algorithm>
#include <cctype>

#include "base/ordered_map.h"
#include "base/text.h"
#include "tools/pack/core/motion_presets.h"
#include "tools/pack/core/source.h"

// A definition is worked on in the form it is written in: one mapping, where "/Name" is a child, "Class" a component,
// and any other key belongs to the object or its transform. Only the last step turns it into the engine's form.
namespace quillby::pack {
namespace {

using engine::BundleEntry;
using engine::ObjectClass;

// Limits how deep `is` may lead. Only Apply's call from Expand adds to the depth, not a step down
// to a child, so a definition made of itself ends in an error rather than a stack overflow.
constexpr int MAX_DEPTH = 48;

bool IsChild(std::string_view key) {
    return key.starts_with('/');
}

bool IsComponent(std::string_view key) {
    // The cast is needed because isupper is undefined for negative values, which a plain char can
    // have.
    return !key.empty() && std::isupper(static_cast<unsigned char>(key.front()));
}

bool IsRemoval(const Json& value) {
    return value.IsString() && value.AsString() == "remove";
}

// "Star#2" is a second "Star".
std::string WithoutLabel(std::string_view key) {
    return std::string(key.substr(0, key.find('#')));
}

Json EmptyAt(const Json& where) {
    Json object = Json::MakeObject();
    object.SetOrigin(where.Origin());
    return object;
}

// `Text: Hello` is short for `Text: {text: Hello}`.
Json FieldsOf(std::string_view key, const Json& written) {
    if (written.IsObject()) return written;
    Json fields = EmptyAt(written);
    const ObjectClass* componentClass = ObjectClass::Find(WithoutLabel(key));
    // `Image:` with nothing after it is a component without fields of its own.
    if (written.IsNull() || !componentClass) return fields;
    // The first of these names that the class has takes the value, so the order matters: a class
    // with both "text" and "alpha" takes it as its text.
    for (const char* name : {"tag", "text", "sprite", "texture", "onClick", "alpha"}) {
        if (!componentClass->type().FindField(name)) continue;
        fields[name] = written;
        return fields;
    }
    throw SourceError(written, fmt::format("{} takes its fields by name", key));
}

// A mapping is merged by key, as clips are by name; anything else is replaced.
void Override(Json& value, const Json& replacement) {
    if (!value.IsObject() || !replacement.IsObject()) {
        value = replacement;
        return;
    }
    for (const auto& [key, member] : replacement.Members()) {
        // Merges one level only: {a: {x: 3}} over {a: {x: 1, y: 2}} leaves {a: {x: 3}}. The word
        // "remove" erases a key that is there, and is stored as an ordinary value if it is not.
        if (!IsRemoval(member) || !value.Erase(key)) value[key] = member;
    }
}

void ApplyComponent(Json& node, const std::string& key, const Json& written) {
    if (IsRemoval(written)) {
        if (!node.Erase(key)) throw SourceError(written, fmt::format("there is no {} to remove", key));
        return;
    }
    const Json fields = FieldsOf(key, written);
    Json& component = node[key];
    // The lookup above has just added the key with a null value if the node had no such component.
    if (component.IsNull()) component = EmptyAt(fields);
    for (const auto& [name, value] : fields.Members()) Override(component[name], value);
}

// The nearest node that has a child of that key.
Json* FindParentOf(Json& top, std::string_view key) {
    // Breadth first, so a node nearer to the top wins. The loop goes by index because the queue
    // grows while it is read, and the pointers hold since the tree is not changed meanwhile.
    std::vector<Json*> queue = {&top};
    for (size_t i = 0; i < queue.size(); ++i) {
        if (queue[i]->Find(key)) return queue[i];
        for (auto& [name, member] : queue[i]->Members()) {
            if (IsChild(name)) queue.push_back(&member);
        }
    }
    return nullptr;
}

// Rotates only the span between the two, so the others keep their order. With A B C D, moving D
// before B gives A D B C, and moving A before C gives B A C D. The key must already be a member.
void MoveBefore(Json& parent, std::string_view key, const Json& sibling) {
    auto& members = parent.Members();
    const auto target = std::ranges::find(members, "/" + sibling.AsString(), &Json::Member::name);
    if (target == members.end()) throw SourceError(sibling, "there is no sibling named " + sibling.AsString());
    const auto moved = std::ranges::find(members, key, &Json::Member::name);
    if (target < moved) {
        std::rotate(target, moved, moved + 1);
    } else if (moved < target) {
        std::rotate(moved, moved + 1, target);
    }
}

// Runs on the expanded template, when the clips of a base and those written over them have been
// merged.
void ExpandClips(Json& node, const Json& presets) {
    for (auto& [key, value] : node.Members()) {
        if (IsChild(key)) ExpandClips(value, presets);
        Json* clips = IsComponent(key) ? value.Find("clips") : nullptr;
        if (!clips || !clips->IsObject()) continue;
        try {
            ExpandMotionPresets(*clips, presets);
        } catch (const JsonError& error) {
            throw SourceError(*clips, error.what());
        }
    }
}

bool NeedsRectangle(const Json::Member& member) {
    if (!IsComponent(member.name)) return member.name == "anchor" || member.name == "pivot" || member.name == "size";
    const ObjectClass* componentClass = ObjectClass::Find(WithoutLabel(member.name));
    // Whether a component needs a rectangle can only be asked of an object, so one is made for the
    // question. The isComponent test has to come first, as the cast relies on it.
    return componentClass && componentClass->isComponent &&
           static_cast<const engine::Component&>(*componentClass->create()).NeedsRectTransform();
}

// So that `Text: 0` needs no quotes.
void SpellOutIntegers(Json& fields, const Type& type) {
    for (auto& [name, value] : fields.Members()) {
        const Field* field = type.FindField(name);
        // Only fields of string type are changed: "0" is stored for a text, while a number field
        // keeps its 0.
        if (field && field->GetType().kind == Type::Kind::String && value.IsInteger()) value = value.Dump();
    }
}

Json StoredComponent(const std::string& className, Json fields) {
    if (const ObjectClass* componentClass = ObjectClass::Find(className))
        SpellOutIntegers(fields, componentClass->type());
    Json component = EmptyAt(fields);
    component["class"] = className;
    component["fields"] = std::move(fields);
    return component;
}

Json StoredNode(const std::string& name, const Json& node, bool isUnderRectangle) {
    // Passed down but not up: everything below a rectangle is one too, while a parent does not
    // become one because of its children.
    const bool isRectangle = isUnderRectangle || std::ranges::any_of(node.Members(), NeedsRectangle);
    Json stored = EmptyAt(node);
    stored["name"] = name;
    Json transform = EmptyAt(node);
    // The first place is kept for the transform, whose fields are known only after the loop.
    std::vector<Json> components(1);
    for (const auto& [key, value] : node.Members()) {
        if (IsChild(key)) {
            stored["children"].Push(StoredNode(WithoutLabel(key.substr(1)), value, isRectangle));
        } else if (key == "Transform" || key == "RectTransform") {
            throw SourceError(value, "the fields of a transform are written on the object itself");
        } else if (IsComponent(key)) {
            components.push_back(StoredComponent(WithoutLabel(key), value));
        } else if (key == "active" || key == "tag" || key == "layer") {
            const Json::Kind kind = key == "active" ? Json::Kind::Bool
                                    : key == "tag"  ? Json::Kind::String
                                                    : Json::Kind::Integer;
            if (value.GetKind() != kind)
                throw SourceError(value, fmt::format("an object's {} cannot be {}", key, value.Dump()));
            stored[key] = value;
        } else if (key == "angle" || (key == "rotation" && value.IsNumber())) {
            // `angle: 30` becomes the rotation [0, 0, 30], and below, `scale: 2` becomes [2, 2].
            transform["rotation"] = Json::MakeArray({0, 0, value});
        } else if (key == "scale" && value.IsNumber()) {
            transform[key] = Json::MakeArray({value, value});
        } else {
            transform[key] = value;
        }
    }
    components.front() = StoredComponent(isRectangle ? "RectTransform" : "Transform", transform);
    stored["components"] = Json::MakeArray(std::move(components));
    return stored;
}

}  // namespace

// The inner definitions keep a pointer to these, which must therefore outlive them and stay where
// they are. Their own names hide outer ones, even for names used inside an outer definition,
// because only Find goes outward.
Definitions Definitions::Inner() const {
    Definitions inner(m_motionPresets);
    inner.m_outer = this;
    return inner;
}

std::vector<std::string> Definitions::Add(const Json& document) {
    std::vector<std::string> names;
    if (document.IsNull()) return names;
    if (!document.IsObject()) throw SourceError(document, "expected templates and assets by name");
    for (const auto& [key, node] : document.Members()) {
        for (const Parameters& turn : Parameters().TurnsOf(node)) {
            const std::string name = turn.Apply(key, node);
            const auto [entry, isNew] = m_definitions.emplace(name, Definition{node, turn});
            if (!isNew) {
                throw SourceError(
                    node, fmt::format("{} is also defined at {}", name, LocationOf(entry->second.node.Origin())));
            }
            // A name with a leading underscore can be used through `is`, but is not returned to
            // the caller.
            if (!name.starts_with('_')) names.push_back(name);
        }
    }
    return names;
}

BundleEntry Definitions::Build(const std::string& name) const {
    try {
        Json node = Expand(name, {}, 0);
        if (const Json* assetClass = node.Find("class")) {
            std::string type = assetClass->AsString();
            node.Erase("class");
            return {std::move(type), name, std::move(node)};
        }
        ExpandClips(node, m_motionPresets);
        // The entry keeps its full name, while the root object takes the part after the last
        // slash: "menus/Title" gives "Title". Without a slash, rfind's npos plus 1 wraps to 0 and
        // the whole name is used.
        return {std::string(BundleEntry::TEMPLATE), name, StoredNode(name.substr(name.rfind('/') + 1), node, false)};
    } catch (const JsonError& error) {
        throw SourceError(Find(name).node, error.what());
    }
}

// Takes the name as Json so that the error can tell where it was written.
const Definitions::Definition& Definitions::Find(const Json& name) const {
    if (const Definition* definition = FindValue(m_definitions, name.AsString())) return *definition;
    if (!m_outer) throw SourceError(name, fmt::format("there is no template or asset named \"{}\"", name.AsString()));
    return m_outer->Find(name);
}

Json Definitions::Expand(const Json& name, const Parameters& arguments, int depth) const {
    const Definition& definition = Find(name);
    if (depth > MAX_DEPTH) throw SourceError(name, name.AsString() + " is made of itself");
    Parameters given = definition.turn;
    // Arguments from the place of use replace values of the same name from the definition's own
    // turn.
    given.SetAll(arguments);
    Json result;
    Apply(result, definition.node, {}, given, depth + 1);
    return result;
}

// The arguments beat the node's own declarations, and both go on to what it `is`; the scope is only for reading.
void Definitions::Apply(Json& result, const Json& node, Parameters scope, const Parameters& arguments,
                        int depth) const {
    if (result.IsNull()) result = EmptyAt(node);
    if (node.IsNull()) return;
    if (!node.IsObject()) throw SourceError(node, "expected an object's properties, components and children");

    Parameters passedOn = arguments;
    scope.SetAll(arguments);
    // Declarations are read in the order written, so a later one can use an earlier one. If a
    // width is declared as 10 and 20 is given as an argument, 20 is used and passed on.
    for (const auto& [key, value] : node.Members()) {
        if (!Parameters::IsDeclaration(key) || arguments.Has(key.substr(1))) continue;
        passedOn.Set(key.substr(1), scope.Apply(value));
        scope.SetAll(passedOn);
    }
    if (const Json* base = node.Find("is")) {
        // The base replaces whatever the result held, and only then are the node's own keys laid
        // over it. So a child that gets a new `is` keeps nothing it had inherited at that place.
        result = Expand(scope.Apply(*base), passedOn, depth);
        result.SetOrigin(node.Origin());
    }

    for (const auto& [key, value] : node.Members()) {
        if (Parameters::IsDeclaration(key) || key == "is" || key == "each" || key == "before") continue;
        if (IsChild(key)) {
            ApplyChild(result, key, value, scope, depth);
        } else if (IsComponent(key) && !result.Find("class")) {
            // Once the result has a "class" it is an asset, and capitalised keys are plain fields.
            // The class must therefore come from the base or from an earlier key.
            ApplyComponent(result, scope.Apply(key, value), scope.Apply(value));
        } else {
            Override(result[key], scope.Apply(value));
        }
    }
}

// Follows "/Panel/Title" down from the top, while "//Title" starts at the nearest node that has
// such a child. All steps but the last must exist; the last is created if need be, except that the
// first step after "//" must always be found.
void Definitions::ApplyChild(Json& top, std::string_view key, const Json& node, const Parameters& scope,
                             int depth) const {
    for (const Parameters& turn : scope.TurnsOf(node)) {
        Parameters inner = scope;
        inner.SetAll(turn);
        const std::string path = inner.Apply(key, node);
        const bool isAnywhere = path.starts_with("//");
        const std::vector<std::string> steps = Split(path.substr(isAnywhere ? 2 : 1), '/');

        Json* parent = isAnywhere ? FindParentOf(top, "/" + steps.front()) : &top;
        for (size_t i = 0; parent && i + 1 < steps.size(); ++i) parent = parent->Find("/" + steps[i]);
        const std::string childKey = "/" + steps.back();
        // Erase does the removal inside this test, after the null check, so a removal has nothing
        // left to do below.
        if (!parent || (IsRemoval(node) && !parent->Erase(childKey))) {
            throw SourceError(node, fmt::format("there is no object at {}", path));
        }
        if (IsRemoval(node)) continue;
        // The outer scope is handed over only for reading. As arguments the child gets just its
        // own turn, so the parent's parameters do not reach what the child `is` unless it declares
        // them.
        Apply((*parent)[childKey], node, inner, turn, depth);
        if (const Json* sibling = node.Find("before")) MoveBefore(*parent, childKey, inner.Apply(*sibling));
    }
}

}  // namespace quillby::pack
