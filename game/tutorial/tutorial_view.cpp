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
    if (m_box && m_boxHome) m_box->SetAnchoredPosition(*m_boxHome);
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

void TutorialView::KeepClear(const Rect& board, std::span<const Rect> keepClear, std::span<const Rect> buttons) {
    if (!m_box) return;
    if (!m_boxHome) m_boxHome = m_box->AnchoredPosition();
    m_box->SetAnchoredPosition(*m_boxHome);
    ForceRefreshLayout(this);
    // Measured unscaled, since the box may be halfway through a clip that scales it.
    const float scale = m_box->Parent() ? m_box->Parent()->WorldScale().y : 1;
    const Rect screen = RectTransform::Of(this)->WorldRect();
    const Rect extent = Extent(*m_box);
    const Rect placed{m_box->Position().x + extent.x * scale, m_box->Position().y + extent.y * scale,
                      extent.width * scale, extent.height * scale};
    const float margin = BOX_MARGIN * scale;
    const float lowest = screen.y + margin;
    const float highest = screen.Max().y - margin - placed.height;
    // Where it is, at either edge, off the board, or in the middle across, away from what stands beside the board;
    // and right beside each thing it keeps clear of, on whichever side is free.
    std::vector<float> rows = {placed.y, highest, lowest, board.Max().y + margin, board.y - margin - placed.height};
    std::vector<float> columns = {placed.x, screen.Center().x - placed.width / 2};
    const Ref<RectTransform> speaker = m_speaker && m_speaker->IsActiveInHierarchy() ? m_speaker : nullptr;
    std::vector<Rect> beside(keepClear.begin(), keepClear.end());
    if (speaker) beside.push_back(speaker->WorldRect());
    const float leftmost = screen.x + margin;
    const float rightmost = screen.Max().x - margin - placed.width;
    for (const Rect& part : beside) {
        rows.insert(rows.end(), {part.Max().y + margin, part.y - margin - placed.height});
        for (const float x : {part.Max().x + margin, part.x - margin - placed.width}) {
            if (x >= leftmost - scale && x <= rightmost + scale) columns.push_back(x);
        }
    }

    // Its own speaker may stand behind a corner of the box, rather than the box standing on what the line is about.
    struct Cover {
        float spokenOf, speaker, board, distance;
        auto operator<=>(const Cover&) const = default;
    };
    std::optional<std::pair<Cover, Vec2>> best;
    for (const float x : columns) {
        for (const float y : rows) {
            if (y < lowest - scale || y > highest + scale) continue;
            const Rect box{x, y, placed.width, placed.height};
            Cover cover{0, speaker ? Overlap(box, speaker->WorldRect()) : 0, Overlap(box, board),
                        std::abs(y - placed.y) + std::abs(x - placed.x)};
            for (const Rect& part : keepClear) cover.spokenOf += Overlap(box, part);
            for (const Rect& button : buttons) cover.spokenOf += Overlap(box, button);
            if (!best || cover < best->first) best = {cover, {x, y}};
        }
    }
    if (!best || best->second == placed.Min()) return;
    m_box->SetAnchoredPosition(*m_boxHome + (best->second - placed.Min()) / scale);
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
