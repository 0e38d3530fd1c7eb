#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/backend/sdk/vantor/ads.h"
#include "game/prelude.h"
#include "game/services/advertising.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {

class Ads;

namespace AdPlacementNamesForAnalytics {
inline constexpr std::string_view PlacementVideoRewardExtraTurns = "ExtraTurns";
inline constexpr std::string_view PlacementVideoRewardGiftBox = "GiftBox";
}  // namespace AdPlacementNamesForAnalytics

// One named place where the SDK may show an ad, and the rule for when the game lets it. Callers waiting for it to be
// hidden again are called together, by the state change that hides it.
class AdPlacement : public Object {
public:
    using State = Vantor::Ads::State;
    using RewardResult = Vantor::Ads::RewardResult;

    explicit AdPlacement(Ads& ads);
    ~AdPlacement() override;

    virtual std::string Name() const = 0;
    virtual void Add();
    virtual bool CanShow() const { return IsReady(); }
    // Whether a Hidden state counts as ready, as it does for the promotions, which the SDK draws on demand.
    virtual bool CanShowHidden() const { return false; }
    virtual bool IsAvailable() const;
    virtual bool IsReady() const;
    // `onHide` comes once the placement is hidden again, or at once when it is not shown.
    virtual bool Show(Callback<> onHide = {});
    virtual void Hide();
    virtual void OnStateChanged(State state);
    virtual void OnSizeChanged(int /*width*/, int /*height*/) {}
    virtual void OnRewardResult(RewardResult /*result*/, const std::string& /*voucherId*/) {}

    State GetState() const;

protected:
    // The guard of the placements that decide for themselves: without `CanShow` nothing is asked of the SDK.
    bool ShowIfAllowed(Callback<> onHide);

    Ref<Ads> m_ads;
    std::vector<Callback<>> m_onHideCallbacks;
};

class EndOfContentAdPlacement : public AdPlacement {
public:
    using AdPlacement::AdPlacement;
    std::string Name() const override { return std::string(AdPlacementNames::PlacementEndOfContent); }
    bool CanShow() const override;
    bool Show(Callback<> onHide = {}) override;
};

// A survey after a level won within a range of saga progress.
class LevelCompletedAdPlacement : public AdPlacement {
public:
    LevelCompletedAdPlacement(Ads& ads, std::string name) : AdPlacement(ads), m_name(std::move(name)) {}
    std::string Name() const override { return m_name; }
    bool CanShow() const override;
    bool Show(Callback<> onHide = {}) override;

private:
    std::string m_name;
};

class CrossPromoAdPlacement : public AdPlacement {
public:
    using AdPlacement::AdPlacement;
    std::string Name() const override { return "NewsFeed.xp"; }
    void Add() override;
    bool CanShowHidden() const override { return true; }
    bool Show(Callback<> onHide = {}) override { return ShowIfAllowed(std::move(onHide)); }
};

class PortfolioPromoAdPlacement : public AdPlacement {
public:
    using AdPlacement::AdPlacement;
    std::string Name() const override { return "PortfolioPromo.Default"; }
    void Add() override;
    bool CanShowHidden() const override { return true; }
    bool Show(Callback<> onHide = {}) override { return ShowIfAllowed(std::move(onHide)); }
};

// A video that the player chooses to watch for a reward. It is shown only through `CoShowVideo`, which ends in
// exactly one of its two callbacks.
class RewardVideoAdPlacement : public AdPlacement {
public:
    using AdPlacement::AdPlacement;

    bool Show(Callback<> onHide = {}) override;
    void OnRewardResult(RewardResult result, const std::string& voucherId) override;
    virtual std::string NameForAnalytics() const = 0;

    // False from the start of a show until its result has come.
    bool RewardReceived() const { return m_rewardReceived; }
    // The ad network's voucher of the last result; kept, though nothing pays on it.
    const std::string& RewardVoucherId() const { return m_rewardVoucherId; }
    Steps CoShowVideo(Callback<const std::string&> onComplete, Callback<> onFail);
    void VideoAdAnalytics(const std::string& uniqueId, const std::string& placement, bool finished, RewardResult result,
                          float time) const;

private:
    // Whether the registry still holds this placement, which a session restart replaces.
    bool IsRegistered() const;

    bool m_rewardReceived = true;
    RewardResult m_rewardResult = RewardResult::RewardFailed;
    std::string m_rewardVoucherId;
};

class ExtraMovesRewardVideoAdPlacement : public RewardVideoAdPlacement {
public:
    using RewardVideoAdPlacement::RewardVideoAdPlacement;
    std::string Name() const override { return std::string(AdPlacementNames::PlacementVideoRewardExtraTurns); }
    std::string NameForAnalytics() const override {
        return std::string(AdPlacementNamesForAnalytics::PlacementVideoRewardExtraTurns);
    }
};

class GiftBoxRewardVideoAdPlacement : public RewardVideoAdPlacement {
public:
    using RewardVideoAdPlacement::RewardVideoAdPlacement;
    std::string Name() const override { return std::string(AdPlacementNames::PlacementVideoRewardGiftBox); }
    std::string NameForAnalytics() const override {
        return std::string(AdPlacementNamesForAnalytics::PlacementVideoRewardGiftBox);
    }
};

// The game's ads, all through named placements that the SDK serves: two surveys between levels, two rewarded videos, a
// news-feed cross promotion and a full-screen portfolio promotion. It registers them once the player has consented and
// the services session is up, and hands each of the SDK's callbacks to the placement of that name.
//
//     Ads::Instance()->ShowVideoReward("RewardVideo.GiftBox", {this, &GiftBox::Open}, {});
class Ads : public SingletonBehaviour<Ads> {
public:
    Ads();
    ~Ads() override;

    // `SingletonBehaviour`'s, made once in this class's file rather than in every caller.
    static Ref<Ads> Instance();

    using State = Vantor::Ads::State;
    using RewardResult = Vantor::Ads::RewardResult;

    void Init(const AdsConfig& config);
    void Reset();

    void AddPlacement(AdPlacement& placement);
    void AddPlacementNormalized(AdPlacement& placement, float x, float y, float width, float height);

    bool IsAvailable(const AdPlacement& placement) const;
    bool IsAvailable(std::string_view name) const;
    bool IsReady(const AdPlacement& placement) const;
    bool IsReady(std::string_view name) const;
    State GetState(const AdPlacement& placement) const;
    bool Show(AdPlacement& placement);
    bool Show(std::string_view name);
    void Hide(const AdPlacement& placement);
    void Hide(std::string_view name);

    std::vector<Ref<AdPlacement>> Placements() const;
    const std::vector<Ref<AdPlacement>>& Interstitials() const { return m_interstitials; }
    Ref<AdPlacement> PortfolioPromo() const { return m_portfolioPromo; }
    const AdsConfig& Config() const { return m_config; }
    bool IsInited() const { return m_isAdsInited; }
    bool IsShowingAd() const { return m_isShowingAd; }

    void AdsPlacementShown(std::string_view name);
    void AdsPlacementImpression(std::string_view name);

    Routine ShowInterstitials();
    Routine ShowCrossPromo();
    void CloseCrossPromo();
    Routine ShowPortfolioPromo();
    static Rect GetNewsFeedSize(float screenWidth, float screenHeight);

    // False, with nothing started, for a name that is no video; otherwise exactly one of the two comes later.
    bool ShowVideoReward(std::string_view name, Callback<const std::string& /*sourceId*/> onComplete,
                         Callback<> onFail);
    bool IsWaitingForVideoReward() const;

    using AdPlacementStateChangedDelegate = Signal<Ref<AdPlacement>>;
    AdPlacementStateChangedDelegate OnAdPlacementStateChanged;

protected:
    void OnDestroyed() override;

private:
    Ref<AdPlacement> Find(std::string_view name) const;
    void Create(std::shared_ptr<AdPlacement> placement, bool isInterstitial);
    void Track(std::string_view name, Vantor::Ads::EventType type);
    void OnStateChanged(const std::string& name, State state);
    void OnSizeChanged(const std::string& name, int width, int height);
    void OnRewardResult(const std::string& name, RewardResult result, const std::string& voucherId);
    Steps CoShowInterstitials();
    Steps CoShowPromo(Ref<AdPlacement> placement, bool isFramed);

    std::vector<std::shared_ptr<AdPlacement>> m_owned;
    std::map<std::string, Ref<AdPlacement>, std::less<>> m_placements;
    std::vector<Ref<AdPlacement>> m_interstitials;
    Ref<AdPlacement> m_crossPromo;
    Ref<AdPlacement> m_portfolioPromo;
    AdsConfig m_config;
    bool m_isAdsInited = false;
    bool m_isShowingAd = false;
};

}  // namespace quillby::game
