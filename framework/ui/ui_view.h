#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/runtime/behaviour.h"
#include "framework/ui/content_table.h"

namespace quillby::korvel {

// Takes the values that its view is given under one name, and applies them to the object it sits on.
class ContentTag : public Behaviour {
public:
    static void Describe(Fields<ContentTag>& fields);

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

    virtual void SetContent(const ContentValue& value) = 0;

private:
    std::string m_tag;
};

// Marks an object whose tags an authoring tool should list.
class ContentTagViewer : public Behaviour {};

// A piece of interface that shows data. Callers never touch its labels and images: they give it values by name, and
// the content tags below it apply them.
//
//     view->SetTagContent("moves", 12);
//
// A subclass that overrides `OnAwake` or `SetContent` calls this one first.
class UIView : public Behaviour {
public:
    // A named set of tag values, for authoring.
    struct ContentState {
        struct Pair {
            static void Describe(Fields<Pair>& fields);

            std::string tag;
            std::string value;
        };

        static void Describe(Fields<ContentState>& fields);
        void Apply(UIView& view) const;

        std::string name;
        std::vector<Pair> data;
    };

    static void Describe(Fields<UIView>& fields);

    // Collects the tags on the view and its active descendants. The view does so by itself only when it wakes.
    void ReloadTags();
    Ref<ContentTag> FindTag(std::string_view name) const;
    std::vector<Ref<ContentTag>> FindTags(std::string_view name) const;

    // A name without tags is harmless; a value of the wrong type for a tag throws an InvalidCastError.
    void SetTagContent(std::string_view name, const ContentValue& value);

    // Keeps the table, and gives each entry to the tags of its name.
    virtual void SetContent(ContentTable content);
    // Changes the table only: no tag hears of it.
    virtual void AddContent(const std::string& key, ContentValue value);
    const ContentTable& Content() const { return m_content; }
    const std::vector<ContentState>& States() const { return m_states; }

    // An entry, or an empty T. An object's class gives a `Ref`: `GetContent<Sprite>("icon")`.
    template <class T>
    auto GetContent(std::string_view name) const {
        return m_content.Get<std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, T>>(name);
    }

    template <class T>
    T GetContentValue(std::string_view name, T defaultValue = T()) const {
        return m_content.Get<T>(name, std::move(defaultValue));
    }

    // Does nothing when there is no such entry. The arguments have exactly the types that the callback takes.
    template <class... Args>
    void RunCallback(std::string_view name, Args... args) const {
        m_content.Get<Callback<Args...>>(name)(std::move(args)...);
    }

protected:
    void OnAwake() override;

private:
    std::vector<ContentState> m_states;
    std::map<std::string, std::vector<Ref<ContentTag>>, std::less<>> m_tags;
    ContentTable m_content;
};

}  // namespace quillby::korvel
