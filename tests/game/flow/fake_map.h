/*
 * Plays the map's part for the flows under test, so they run with nothing on screen. One object
 * answers for the location controller, the HUD and the quest list, and its own controller getters
 * lead back to itself, so calls made by way of any of them meet in one record. Work that would
 * take time is over at once: routines and tweens come back empty, and callbacks run before the
 * method returns. The place and the zoom are kept as state, while quests and backgrounds are
 * appended in call order to public lists that the tests read.
 */
#pragma once

#include "game/content/story/location_data.h"
#include "game/flow_api/game_flow.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/story/quest_list_view.h"
#include "game/tutorial/cutscene_handler.h"

namespace quillby::game::fakes {

// The map's camera, HUD and quest list, as far as the flows reach them.
class FakeMap : public Object, public ILocationController, public IHUDController, public IQuestListView {
public:
    std::string LocationId() const override { return m_locationId; }
    Ref<LocationVisuals> CurrentLocationVisuals() const override { return nullptr; }
    bool ZoomInLocation() const override { return m_zoomIn; }
    void SetZoomInLocation(bool zoomIn) override { m_zoomIn = zoomIn; }
    float ZoomInDuration() const override { return 0; }
    const std::optional<ChapterStartTransitionInfo>& TransitionToLocationIdOnSceneStart() const override {
        return m_transition;
    }
    // The argument is dropped, so m_transition stays empty and no flow finds a transition waiting
    // at the scene's start.
    void SetTransitionToLocationIdOnSceneStart(std::optional<ChapterStartTransitionInfo>) override {}
    bool StayOnMap() const override { return false; }
    void SetStayOnMap(bool) override {}
    bool CanShowMapTransitions() const override { return false; }
    Ref<MapView> Map() const override { return nullptr; }
    void Init(Ref<IGameFlow>) override {}
    // As the map does, the stage behind the popups takes the location's picture too.
    void SetLocationBackground(Ref<LocationData> data, bool) override {
        // Null data is noted as an empty string, which keeps one entry for each call; the stage
        // then stays on the location it had.
        backgrounds.push_back(data ? data->Id() : std::string());
        if (data) CutsceneHandler::Instance()->SetLocation(data);
    }
    void HideLocationBackground() override {}
    Ref<LocationView> FocusLocation(const std::string& locationId) override {
        m_locationId = locationId;
        return nullptr;
    }
    bool TryFocusChapterStart(int) override { return false; }
    Routine MoveToLocation(const std::string& locationId, const std::string&, bool,
                           Callback<Ref<LocationView>> callback, bool) override {
        m_locationId = locationId;
        // The caller gets a null view before the finished routine is returned, so its callback has
        // to cope with null.
        callback(nullptr);
        return {};
    }
    void WaitLocationBackgroundTextureCaching(const std::string&, Callback<> callback) override { callback(); }
    Routine CrossFadeLocationBackground(const std::string&) override { return {}; }
    TweenHandle FadeMapToLocationBackground(const std::string&) override { return {}; }
    TweenHandle FadeLocationBackgroundToMap() override { return {}; }

    void SetHUDVisible(bool) override {}
    void UpdateHUDButtons() override {}
    TweenHandle FadeOutHUD() override { return {}; }
    TweenHandle FadeInHUD() override { return {}; }
    void SetHUDAlpha(float) override {}
    Routine RestoreHUD() override { return {}; }
    Ref<ICaseButton> CaseButton() const override { return nullptr; }

    // Quests shown as they stand and quests that newly join go to separate lists, so a test can
    // tell the two apart.
    void InitQuest(const Quest& quest, bool) override { shown.push_back(quest.id); }
    Routine AddNewQuest(const Quest& quest, bool) override {
        added.push_back(quest.id);
        return {};
    }
    void StartIndicateQuests() override {}
    void HideQuestTargets(bool) override {}
    Ref<QuestView> GetQuestView(int) const override { return nullptr; }
    Ref<QuestHotspot> GetQuestHotspot(int) const override { return nullptr; }
    // The getter is const but hands out a mutable controller. The cast holds as long as the
    // FakeMap itself was not created const.
    Ref<ILocationController> LocationController() const override { return const_cast<FakeMap*>(this); }
    Ref<IHUDController> HudController() const override { return const_cast<FakeMap*>(this); }

    std::vector<int> shown;
    std::vector<int> added;
    std::vector<std::string> backgrounds;

private:
    std::string m_locationId;
    bool m_zoomIn = false;
    std::optional<ChapterStartTransitionInfo> m_transition;
};

}  // namespace quillby::game::fakes
