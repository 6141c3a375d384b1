// AnalyticsController: the single reporting point for usage events and screen views. It decides which reports
// are due (two events are once-only per device, remembered in the stored settings) and writes each due report
// to the log as one line; no analytics service is connected.
#pragma once
#include <string>
#include <vector>

#include "base/singlton.h"
#include "engine/core/json.h"

namespace Base {

struct AnalyticsSave {
    static constexpr const char* KEY = "AnalyticsSave";
    std::vector<std::string> State;
    static AnalyticsSave GetNewSave() { return AnalyticsSave{}; }
};
ENGINE_JSON_RECORD(AnalyticsSave, State)

class AnalyticsController : public Singlton<AnalyticsController> {
public:
    static constexpr const char* kEventsCategory = "Other";
    static constexpr const char* kAutorization = "Autorization";
    static constexpr const char* kGameBuy = "GameBuy";
    static constexpr const char* kFirstLaunch = "FirstLaunch";
    static constexpr const char* kFirstGameBuy = "FirstGameBuy";
    static constexpr const char* kGameWin = "GameWin";
    static constexpr const char* kGetColectionReward = "GetColectionReward";
    static constexpr const char* kGameStart = "GameStart";
    static constexpr const char* kScreenAutorization = "Autorization";
    static constexpr const char* kScreenMainMenu = "MainNenu";
    static constexpr const char* kScreenCollection = "Collections";
    static constexpr const char* kScreenGameStart = "GameStart";
    static constexpr const char* kScreenProfile = "Profile";
    static constexpr const char* kScreenBuyGame = "BuyGame";
    static constexpr const char* kScreenSettings = "Settings";

    AnalyticsController();

    /// "{0}_{1}": a prefixed name completed with a game id.
    static std::string Prefixed(const std::string& prefix, const std::string& gameId);

    void ReportEvent(const std::string& key);
    void ReportEvent(const std::string& key, const std::string& valName, int val);
    void ReportScreen(const std::string& key);
    /// Whether the report is due; a once-only name is recorded (and stored at once) the first time.
    bool CheckOnceEvent(const std::string& key);

private:
    AnalyticsSave _save;
    std::vector<std::string> _onceEvents;
};

} // namespace Base
