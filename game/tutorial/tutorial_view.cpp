#include "game/tutorial/tutorial_view.h"

#include "engine/animation/animation.h"
#include "engine/input/input.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/image.h"
#include "framework/runtime/animation_extensions.h"
#include "framework/util/transform_extensions.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/common/developer_hooks.h"
#include "game/common/screen_utils.h"
#include "game/content/content_database.h"
#include "game/content/game_data.h"
#include "game/content/localization/localized_text.h"
#include "game/content/story/character_data.h"
#include "game/content/story/character_visuals.h"
#include "game/content/story/collection_data.h"
#include "game/content/story/location_data.h"
#include "game/tutorial/cutscene_handler.h"
#include "game/tutorial/ftue.h"
#include "game/tutorial/location_tag_view.h"
#include "game/tutorial/tutorial_level.h"
#include "game/tutorial/typewriter.h"
#include "shared/config/lookup.h"
#include "shared/config/story/progression_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr float SETTLE_SECONDS = 0.3f;
constexpr float AFTER_TEXT_SECONDS = 0.2f;
// Between a line's box and the screen's edge or the board, in the interface's units.
constexpr float BOX_MARGIN = 24;
// The narrowest a line's box gets to stand in a strip beside the board, in the interface's units: its speaker's name
// still fits on it.
constexpr float NARROWEST_BOX = 260;
// The shares of their size that the words of a narrower box may shrink to, to fit in a strip.
constexpr float TEXT_SHARES[] = {1, 0.87f, 0.77f, 0.68f};
// The shares of their size that a line's speaker may shrink to, to stand clear of what the line is about.
constexpr float SPEAKER_SIZES[] = {1, 0.8f, 0.62f, 0.45f, 0.35f};

// The box with what stands out of it, such as the speaker's name on its edge, in its own units from its pivot.
Rect Extent(const RectTransform& box) {
    Rect extent = box.GetRect();
    for (const Ref<Transform>& child : box.Children()) {
        const Ref<RectTransform> rect = RectTransform::Of(child);
        if (!rect || !rect->IsActiveSelf()) continue;
        const Vec2 at = rect->LocalPosition().XY() + rect->GetRect().Min();
        const Vec2 min{std::min(extent.x, at.x), std::min(extent.y, at.y)};
        const Vec2 max{std::max(extent.Max().x, at.x + rect->Width()), std::max(extent.Max().y, at.y + rect->Height())};
        extent = Rect::FromMinMax(min, max);
    }
    return extent;
}

// What is drawn of the speaker, whose figure may stand out of its slot.
Rect Drawn(const RectTransform& speaker) {
    std::optional<Rect> drawn;
    for (const Ref<Graphic>& graphic : speaker.GetSceneObject()->GetComponentsInChildren<Graphic>()) {
        const Ref<RectTransform> rect = RectTransform::Of(graphic);
        if (!rect || !graphic->IsEnabled()) continue;
        const Rect at = rect->WorldRect();
        drawn = drawn ? Rect::FromMinMax({std::min(drawn->x, at.x), std::min(drawn->y, at.y)},
                                         {std::max(drawn->Max().x, at.Max().x), std::max(drawn->Max().y, at.Max().y)})
                      : at;
    }
    return drawn.value_or(speaker.WorldRect());
}

// What a place covers of what it should leave in sight, worst first: what the line is about, the board, the
// speaker; and then how far it is from where the template puts it.
struct Cover {
    float covered = 0, board = 0, speaker = 0, change = 0;
    auto operator<=>(const Cover&) const = default;
};

// Sorted, each once: the places to try, gathered from everything they may stand beside.
template <typename T>
void Distinct(std::vector<T>& values) {
    std::ranges::sort(values);
    values.erase(std::ranges::unique(values).begin(), values.end());
}

float Overlap(const Rect& a, const Rect& b) {
    const float width = std::min(a.Max().x, b.Max().x) - std::max(a.x, b.x);
    const float height = std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y);
    return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

COMPONENT(TutorialView);

void TutorialView::Animations::Describe(Fields<Animations>& fields) {
    FIELD(appear);
    FIELD(reappear);
    FIELD(disappear);
    FIELD(textDisappear);
}

void TutorialView::Describe(Fields<TutorialView>& fields) {
    fields.Base<UIView>();
    FIELD(m_animationRoot);
    FIELD(m_animator);
    FIELD(m_animations);
    FIELD(m_label);
    FIELD(m_tapToContinue);
    FIELD(m_character);
    FIELD(m_iconRoot);
    FIELD(m_icon);
    FIELD(m_characterName);
    FIELD(m_infoGraphic);
    FIELD(m_optionButtons);
    FIELD(m_options);
    FIELD(m_minBoundingBox);
    FIELD(m_box);
    FIELD(m_speaker);
    FIELD(m_waitHide);
    FIELD(m_appearAudioEvent);
    FIELD(m_disappearAudioEvent);
    METHOD(OptionClicked);
}

void TutorialView::SetText(const std::string& key) {
    if (m_label) m_label->SetText(key);
}

void TutorialView::SetTapToContinue(bool enabled) {
    if (m_tapToContinue) m_tapToContinue->SetActive(enabled);
}

// From the pool, the figure comes as the previous line left it, and is set anew.
void TutorialView::SetCharacter(const std::string& id, CharacterExpression expression, bool usePooling) {
    if (usePooling) ReturnCharacterToPool();
    const Ref<CharacterData> data = ContentDatabase::FindCharacter(id);
    if (!data) return;
    if (m_character) {
        if (const Ref<CharacterVisuals> figureTemplate = data->Visuals()) {
            if (m_characterVisuals) Destroy(m_characterVisuals->GetSceneObject());
            if (usePooling) {
                m_characterVisuals = SceneObjectPool::New(figureTemplate);
                m_characterVisuals->GetTransform()->SetParent(m_character, Keep::Local);
            } else {
                m_characterVisuals = CreateCharacterVisuals(id, RectTransform::Of(m_character)).second;
            }
            // Over the whole slot; the figure's drawing stands on the bottom edge of its box, and so of the slot.
            FillParent(m_characterVisuals);
            m_characterVisuals->SetExpression(expression);
            for (const Ref<Graphic>& graphic : m_characterVisuals->GetComponentsInChildren<Graphic>(Inactive::Include))
                FTUE::Instance()->ApplyCharacterStyle(graphic);
            m_character->SetEnabled(false);
        } else if (data->GetSprite()) {
            m_character->SetSprite(data->GetSprite());
            m_character->SetEnabled(true);
            FTUE::Instance()->ApplyCharacterStyle(m_character);
        }
    }
    if (m_characterName) m_characterName->SetText(CharacterData::GetLocalizationName(id));
}

void TutorialView::ReturnCharacterToPool() {
    if (m_characterVisuals) SceneObjectPool::Dispose(m_characterVisuals, true);
    m_characterVisuals = nullptr;
}

void TutorialView::SetAlignment(FTUEAlignment alignment) {
    if (m_box) GoHome();
    if (!m_animationRoot) return;
    const auto place = [&](float anchorY, float y) {
        m_animationRoot->SetAnchors({m_animationRoot->AnchorMin().x, anchorY},
                                    {m_animationRoot->AnchorMax().x, anchorY});
        m_animationRoot->SetPivot({m_animationRoot->Pivot().x, anchorY});
        m_animationRoot->SetAnchoredPosition({m_animationRoot->AnchoredPosition().x, y});
    };
    const float quarter = 0.25f * static_cast<float>(ScreenUtils::REFERENCE_HEIGHT);
    switch (alignment) {
        case FTUEAlignment::Top: {
            ForceRefreshLayout(m_animationRoot);
            float offset = 0;
            if (m_minBoundingBox) {
                offset = (m_minBoundingBox->Pivot().y + 1) * m_animationRoot->Size().y - m_minBoundingBox->Size().y;
            }
            place(1, std::min(offset, 0.0f));
            break;
        }
        case FTUEAlignment::Bottom: place(0, 0); break;
        case FTUEAlignment::TopHalf: place(0.5f, quarter); break;
        case FTUEAlignment::BottomHalf: place(0.5f, -quarter); break;
        default: place(0.5f, 0); break;
    }
    ForceRefreshLayout(m_animationRoot);
}

void TutorialView::GoHome() {
    if (!m_home) return;
    m_box->SetAnchoredPosition(m_home->boxAt);
    m_box->SetSize(m_home->boxSize);
    if (m_characterName) RectTransform::Of(m_characterName)->SetSize(Axis::Horizontal, m_home->nameWidth);
    if (m_label) m_label->SetFontSize(m_home->textSize);
    if (m_speaker) {
        m_speaker->SetAnchoredPosition(m_home->speakerAt);
        m_speaker->SetLocalScale(m_home->speakerScale);
    }
}

void TutorialView::FitBox(float width, float textShare) {
    m_box->SetSize({width, m_home->boxSize.y});
    // The name's plaque keeps its distance from the box's edge and ends where the box does.
    if (m_characterName) {
        const Ref<RectTransform> name = RectTransform::Of(m_characterName);
        const float inset = std::abs(name->AnchoredPosition().x);
        name->SetSize(Axis::Horizontal, std::min(m_home->nameWidth, width - inset));
    }
    ForceRefreshLayout(m_box);
    if (!m_label) return;
    m_label->SetFontSize(m_home->textSize * textShare);
    const Ref<RectTransform> label = RectTransform::Of(m_label);
    const float around = m_box->Height() - label->Height();
    // As tall as the template makes it, or, once narrower, as its words need.
    const float least = width < m_home->boxSize.x ? 0 : m_home->boxSize.y;
    const float height = std::max(least, std::ceil(m_label->PreferredHeight() + around));
    m_box->SetSize({width, height});
    ForceRefreshLayout(m_box);
}

void TutorialView::KeepClear(const Rect& board, std::span<const Rect> keepClear, std::span<const Rect> buttons) {
    if (!m_box) return;
    if (!m_home) {
        m_home = Home{m_box->AnchoredPosition(), m_box->Size()};
        if (m_characterName) m_home->nameWidth = RectTransform::Of(m_characterName)->Width();
        if (m_label) m_home->textSize = m_label->FontSize();
        if (m_speaker) {
            m_home->speakerAt = m_speaker->AnchoredPosition();
            m_home->speakerScale = m_speaker->LocalScale();
        }
    }
    GoHome();
    ForceRefreshLayout(this);
    // Measured unscaled, since the box may be halfway through a clip that scales it.
    const float scale = m_box->Parent() ? m_box->Parent()->WorldScale().y : 1;
    const Rect screen = RectTransform::Of(this)->WorldRect();
    const float margin = BOX_MARGIN * scale;
    // A box narrowed into a strip, and a speaker in one, keep half as far from its sides.
    const float tight = margin / 2;
    const Ref<RectTransform> speaker = m_speaker && m_speaker->IsActiveInHierarchy() ? m_speaker : nullptr;
    const Rect speakerHome = speaker ? Drawn(*speaker) : Rect{};
    // The speaker grows and shrinks about its pivot, on the bottom edge of its slot.
    const Vec2 pivot = speaker ? speaker->Position().XY() : Vec2{};
    // How far the figure reaches to either side of its pivot, at a share of its size.
    const auto halfWidth = [&](float size) {
        return std::max(pivot.x - speakerHome.x, speakerHome.Max().x - pivot.x) * size;
    };
    std::vector<Rect> avoid(keepClear.begin(), keepClear.end());
    avoid.insert(avoid.end(), buttons.begin(), buttons.end());
    const auto covered = [&](const Rect& at) {
        float sum = 0;
        for (const Rect& part : avoid) sum += Overlap(at, part);
        return sum;
    };

    // The strips beside the board, up to the screen's edges or to what stands in them, across which a narrower box
    // or the speaker may stand.
    std::vector<std::pair<float, float>> strips;
    if (board.width > 0) {
        for (const auto& [from, to] : {std::pair{screen.x, board.x}, {board.Max().x, screen.Max().x}}) {
            strips.emplace_back(from + tight, to - tight);
            for (const Rect& part : avoid) {
                if (part.x >= to || part.Max().x <= from) continue;
                strips.emplace_back(from + tight, part.x - tight);
                strips.emplace_back(part.Max().x + tight, to - tight);
            }
        }
    }
    Distinct(strips);
    std::vector<float> widths = {m_home->boxSize.x};
    for (const auto& [from, to] : strips) {
        const float width = std::floor((to - from) / scale);
        if (width >= NARROWEST_BOX && width < m_home->boxSize.x) widths.push_back(width);
    }
    std::ranges::sort(widths, std::greater());
    widths.erase(std::ranges::unique(widths).begin(), widths.end());

    // Who says the line stands on the bottom edge where the template puts them, in a strip, at a side of the screen or
    // beside the box; smaller if need be. Each stand is scored once against what it must leave in sight, apart from
    // the box, so that a box's place and the speaker's are weighed together without scoring every pair anew.
    struct Stand {
        float centre = 0, size = 1;
        Rect figure;
        Cover cover;
    };
    const auto stand = [&](float centre, float size) -> std::optional<Stand> {
        const float half = halfWidth(size);
        if (centre - half < screen.x - scale || centre + half > screen.Max().x + scale) return std::nullopt;
        // Smaller, the figure still stands where it stood.
        const Vec2 at{centre, speakerHome.y + (pivot.y - speakerHome.y) * size};
        const Rect figure =
            Rect::FromMinMax(at + (speakerHome.Min() - pivot) * size, at + (speakerHome.Max() - pivot) * size);
        return Stand{centre, size, figure,
                     Cover{covered(figure), Overlap(figure, board), 0,
                           std::abs(centre - speakerHome.Center().x) + (1 - size) * speakerHome.height}};
    };
    std::vector<Stand> stands;
    if (speaker) {
        std::vector<float> centres = {pivot.x};
        for (const auto& [from, to] : strips) centres.push_back((from + to) / 2);
        Distinct(centres);
        for (const float size : SPEAKER_SIZES) {
            const float half = halfWidth(size);
            centres.insert(centres.end(), {screen.x + margin + half, screen.Max().x - margin - half});
            for (const float centre : centres) {
                if (const std::optional<Stand> here = stand(centre, size)) stands.push_back(*here);
            }
            centres.resize(centres.size() - 2);
        }
    }

    // Every place of the box, at each width that it may take, scored by itself.
    struct Place {
        Cover cover;
        float width = 0, share = 1;
        Rect box;
        Stand stand;
    };
    std::vector<Place> places;
    for (const float width : widths) {
        for (const float share : TEXT_SHARES) {
            if (share != 1 && width >= m_home->boxSize.x) continue;
            FitBox(width, share);
            const Rect extent = Extent(*m_box);
            const Rect placed{m_box->Position().x + extent.x * scale, m_box->Position().y + extent.y * scale,
                              extent.width * scale, extent.height * scale};
            const float gap = width < m_home->boxSize.x ? tight : margin;
            const float lowest = screen.y + gap;
            const float highest = screen.Max().y - gap - placed.height;
            const float leftmost = screen.x + gap;
            const float rightmost = screen.Max().x - gap - placed.width;
            if (highest < lowest - scale) continue;
            // Where it is, at either edge, off the board, or in the middle across, away from what stands beside the
            // board; right beside each thing it keeps clear of, on whichever side is free; in each strip; and above
            // the speaker at each size.
            std::vector<float> rows = {placed.y, highest, lowest, board.Max().y + gap, board.y - gap - placed.height};
            std::vector<float> columns = {placed.x, screen.Center().x - placed.width / 2};
            std::vector<Rect> beside(keepClear.begin(), keepClear.end());
            if (speaker) beside.push_back(speakerHome);
            for (const Rect& part : beside) {
                rows.insert(rows.end(), {part.Max().y + gap, part.y - gap - placed.height});
                columns.insert(columns.end(), {part.Max().x + gap, part.x - gap - placed.width});
            }
            for (const auto& [from, to] : strips) columns.insert(columns.end(), {from, to - placed.width});
            if (speaker) {
                for (const float size : SPEAKER_SIZES) {
                    rows.push_back(speakerHome.y + speakerHome.height * size + gap);
                }
            }
            Distinct(rows);
            Distinct(columns);
            const float narrowed = (m_home->boxSize.x * (2 - share) - width) * scale;
            for (const float x : columns) {
                if (x < leftmost - scale || x > rightmost + scale) continue;
                for (const float y : rows) {
                    if (y < lowest - scale || y > highest + scale) continue;
                    const Rect box{x, y, placed.width, placed.height};
                    places.push_back({Cover{covered(box), Overlap(box, board), 0,
                                            narrowed + std::abs(y - placed.y) + std::abs(x - placed.x)},
                                      width, share, box, Stand{}});
                }
            }
        }
    }
    std::ranges::sort(places, {}, &Place::cover);

    // Then with the speaker, best first: what a box covers by itself its speaker only adds to, so once a box alone
    // does no better than the best pair so far, no later one can.
    std::optional<Place> best;
    for (const Place& place : places) {
        if (best && !(place.cover < best->cover)) break;
        if (!speaker) {
            best = place;
            break;
        }
        std::optional<Place> paired;
        const auto pair = [&](const Stand& with) {
            Place option = place;
            option.cover.covered += with.cover.covered;
            option.cover.board += with.cover.board;
            option.cover.speaker = Overlap(place.box, with.figure);
            option.cover.change += with.cover.change;
            option.stand = with;
            if (!paired || option.cover < paired->cover) paired = option;
        };
        for (const Stand& with : stands) pair(with);
        for (const float size : SPEAKER_SIZES) {
            const float half = halfWidth(size);
            for (const float centre : {place.box.x - margin - half, place.box.Max().x + margin + half}) {
                if (const std::optional<Stand> beside = stand(centre, size)) pair(*beside);
            }
        }
        if (paired && (!best || paired->cover < best->cover)) best = paired;
    }
    GoHome();
    if (!best) {
        ForceRefreshLayout(this);
        return;
    }
    FitBox(best->width, best->share);
    ForceRefreshLayout(m_box);
    // The box's left edge moves with a narrower width; it is placed from where it then stands.
    const Rect extent = Extent(*m_box);
    const Vec2 from{m_box->Position().x + extent.x * scale, m_box->Position().y + extent.y * scale};
    m_box->SetAnchoredPosition(m_home->boxAt + (best->box.Min() - from) / scale);
    if (speaker) {
        const Stand& at = best->stand;
        speaker->SetAnchoredPosition(m_home->speakerAt +
                                     Vec2{at.centre - pivot.x, (pivot.y - speakerHome.y) * (at.size - 1)} / scale);
        speaker->SetLocalScale(m_home->speakerScale * at.size);
    }
    ForceRefreshLayout(this);
}

void TutorialView::SetChoices(const std::vector<std::string>& choices) {
    for (size_t index = 0; index < m_options.size(); ++index) {
        if (!m_options[index]) continue;
        if (index < choices.size()) {
            m_options[index]->SetText(choices[index]);
        } else {
            m_options[index]->GetSceneObject()->SetActive(false);
        }
    }
}

void TutorialView::SetIcon(Ref<Sprite> sprite) {
    if (m_icon && sprite) m_icon->SetSprite(sprite);
    if (m_iconRoot) m_iconRoot->SetActive(sprite != nullptr);
}

void TutorialView::SetCharacterIcon(const std::string& id) {
    const Ref<CharacterData> data = id.empty() ? nullptr : ContentDatabase::FindCharacter(id);
    SetIcon(data ? data->Icon() : nullptr);
}

void TutorialView::SetItemIcon(int id) {
    const Ref<CollectionItemData> item = id < 1 ? nullptr : ContentDatabase::FindCollectionItem(id);
    SetIcon(item ? item->Icon() : nullptr);
}

void TutorialView::SetInfoGraphic(Ref<Sprite> sprite) {
    if (!m_infoGraphic) return;
    if (sprite) m_infoGraphic->SetSprite(sprite);
    m_infoGraphic->GetSceneObject()->SetActive(sprite != nullptr);
}

void TutorialView::SetOptionsVisible(bool visible) {
    for (const Ref<Button>& button : m_optionButtons) {
        if (button) button->GetSceneObject()->SetActive(visible);
    }
}

Steps TutorialView::CoShow(bool reappear, bool waitAnimation) {
    // A finger already down as the line comes does not hurry it.
    const int shownIn = FrameTime::FrameCount();
    ForceRefreshLayout(this);
    Log::Info("Tutorial.CoShow");
    PostSound(m_appearAudioEvent, this);
    SetOptionsVisible(false);
    const Ref<LocationTagView> locationTag = GetComponent<LocationTagView>();
    if (locationTag) InitLocationTag(locationTag);
    SetTagContent("isPrologue", Player::Instance()->IsPrologue());

    co_yield CoAppear(reappear, waitAnimation);
    if (locationTag) locationTag->Appeared();

    const Ref<Typewriter> typewriter = GetComponentInChildren<Typewriter>();
    if (!typewriter) {
        co_yield Co::Wait(AFTER_TEXT_SECONDS);
        co_return;
    }
    // Nobody reads along while the game plays itself.
    const ITutorialLevel* level = ITutorialLevel::Get();
    const bool typesInLevels =
        !(level && level->IsRunning() && GameData::Get()->GetClientConfiguration()->skipTypewriterInLevelTutorials);
    // The first press shows the whole line, so that a swap tried while it types is answered at once: the press is
    // not left to wait for its release, and the line then says what the board waits for.
    if (typesInLevels && !DeveloperHooks::Get().automation) {
        co_yield Co::WaitUntil([typewriter, shownIn] {
            return !typewriter || !typewriter->IsAnimating() || EventSystem::WasPressedSince(shownIn) ||
                   FTUE::Instance()->IsSkipping();
        });
    }
    if (typewriter) typewriter->Skip();
    SetOptionsVisible(true);
    co_yield {};
    co_yield Co::Wait(AFTER_TEXT_SECONDS);
    Log::Info("Tutorial.CoShow Done");
}

// From the location on the cutscene stage and the case the player is on; nothing without either.
void TutorialView::InitLocationTag(Ref<LocationTagView> locationTag) {
    const Ref<CutsceneHandler> stage = CutsceneHandler::ExistingInstance();
    const Ref<LocationData> staged = stage ? stage->Location() : nullptr;
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const Chapter* chapter = metaGame ? metaGame->CurrentChapter() : nullptr;
    if (!staged || !chapter) return;
    const Location* location = GameData::Get()->GetProgressionConfig()->FindLocation(staged->Id());
    const std::string& main = location ? location->MainLocationId() : staged->MainLocationId();
    if (!metaGame->IsLocationUnlocked(main)) {
        locationTag->SetTag(LocationTag::NewLocation);
    } else if (const ChapterLocationTag* tag = FindBy(chapter->locationTags, &ChapterLocationTag::locationId, main)) {
        locationTag->SetTag(tag->tag);
    }
}

Steps TutorialView::CoAppear(bool reappear, bool waitAnimation) {
    if (!m_animator) {
        const Ref<RectTransform> root = m_animationRoot ? m_animationRoot : RectTransform::Of(this);
        root->SetLocalScale(0.5f);
        co_yield Co::Wait(Tween::Scale(root, 1, SETTLE_SECONDS).Ease(Ease::OutBack));
        co_return;
    }
    const float speed = GameData::Get()->GetClientConfiguration()->dialogSpeedMultiplier;
    co_yield Co::Wait(Co::HideLoadingFreeze(m_animator, reappear ? m_animations.reappear : m_animations.appear, speed));
    co_yield Co::Wait(SETTLE_SECONDS);
    if (!waitAnimation) co_return;
    co_yield Co::WaitUntil([this] { return !m_animator->IsPlaying() || FTUE::Instance()->IsSkipping(); });
    if (FTUE::Instance()->IsSkipping()) AnimationExtensions::Skip(m_animator);
}

Steps TutorialView::CoHide(HideType hideType, bool returnToPool) {
    Log::Info("Tutorial.CoHide");
    PostSound(m_disappearAudioEvent, this);
    if (m_animator && hideType != HideType::Reappear) {
        const bool leaves = hideType == HideType::LeaveCharacter && m_animator->HasClip(m_animations.textDisappear);
        const std::string& clip = leaves ? m_animations.textDisappear : m_animations.disappear;
        if (m_animator->HasClip(clip)) {
            m_animator->Play(clip);
            co_yield Co::Wait(m_animator);
        }
    }
    if (returnToPool) {
        SceneObjectPool::Dispose(this, true);
        ReturnCharacterToPool();
    } else {
        Destroy(GetSceneObject());
    }
    Log::Info("Tutorial.CoHide Done");
}

}  // namespace quillby::game
