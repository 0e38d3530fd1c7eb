// The rewarded videos: one show for one result, the music told, and the checks of the terms held back while one plays.

#include <algorithm>
#include <vector>

#include "base/crypto.h"
#include "engine/scene/frame_time.h"
#include "game/audio/music_director_events.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/services/analytics/analytics.h"
#include "game/shop/ads.h"

namespace quillby::game {
namespace {

using GameEventType = MusicDirectorEvents::GameEventType;

constexpr std::string_view VIDEO_RESUME_LOCK = "RewardVideoAdPlacement";

void SetResumeChecksSkipped(bool skipped) {
    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(skipped, std::string(VIDEO_RESUME_LOCK));
}

}  // namespace

bool RewardVideoAdPlacement::Show(Callback<>) {
    Log::Error("Reward video should not be shown this way: {}", Name());
    return false;
}

void RewardVideoAdPlacement::OnRewardResult(RewardResult result, const std::string& voucherId) {
    m_rewardResult = result;
    m_rewardReceived = true;
    m_rewardVoucherId = voucherId;
}

bool RewardVideoAdPlacement::IsRegistered() const {
    if (!m_ads) return false;
    const std::vector<Ref<AdPlacement>> placements = m_ads->Placements();
    return std::ranges::any_of(placements,
                               [this](const Ref<AdPlacement>& placement) { return placement.Get() == this; });
}

void RewardVideoAdPlacement::VideoAdAnalytics(const std::string& uniqueId, const std::string& placement, bool finished,
                                              RewardResult result, float time) const {
    Analytics::Instance()->VideoAdShown(uniqueId, placement, finished, result, time);
}

Steps RewardVideoAdPlacement::CoShowVideo(Callback<const std::string&> onComplete, Callback<> onFail) {
    // One result answers one show: a second show would share it and pay twice, and a refused one would end the first
    // with the result of the video before.
    if (!m_rewardReceived) {
        Log::Warning("A reward video is already waiting for its result: {}", Name());
        if (onFail) onFail();
        co_return;
    }

    SetResumeChecksSkipped(true);
    const bool isReady = IsReady();
    Log::Info("CoShowVideo {} isReady={}", Name(), isReady ? "True" : "False");
    const auto end = [](const Callback<>& callback) {
        if (callback) callback();
        SetResumeChecksSkipped(false);
    };
    if (!isReady) co_return end(onFail);

    const std::string sourceId = NewUuid();
    const double startTime = FrameTime::Realtime();
    m_rewardReceived = false;
    const std::string analyticsName = NameForAnalytics();
    if (!AdPlacement::Show()) {
        VideoAdAnalytics(sourceId, analyticsName, false, RewardResult::RewardCanceled, 0);
        VideoAdAnalytics(sourceId, analyticsName, true, RewardResult::RewardFailed, 0);
        m_rewardReceived = true;
        co_return end(onFail);
    }

    MusicDirectorEvents::AnnounceGameEvent(GameEventType::VIDEOAD_ACTIVATED, 0, {});
    VideoAdAnalytics(sourceId, analyticsName, false, RewardResult::RewardCanceled, 0);
    co_yield Co::WaitUntil([this] { return m_rewardReceived || !IsRegistered(); });
    // A session restart registers the placements anew with services of its own, so no result reaches this one.
    if (!m_rewardReceived) {
        Log::Warning("A reward video ended with its session, before its result: {}", Name());
        m_rewardResult = RewardResult::RewardFailed;
        m_rewardReceived = true;
    }

    const auto seconds = static_cast<float>(FrameTime::Realtime() - startTime);
    VideoAdAnalytics(sourceId, analyticsName, true, m_rewardResult, seconds);
    MusicDirectorEvents::AnnounceGameEvent(GameEventType::VIDEOAD_CLOSED, 0, {});
    const bool isRewarded =
        m_rewardResult == RewardResult::RewardCompleted || m_rewardResult == RewardResult::RewardConfirmed;
    if (isRewarded && onComplete) onComplete(sourceId);
    end(isRewarded ? Callback<>() : onFail);
}

}  // namespace quillby::game
