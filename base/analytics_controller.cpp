/*
 * Turns report calls into log lines and lets a once-only name through a single time. The
 * constructor restores the names already used, and each report first asks CheckOnceEvent, which
 * both answers and records. Asking therefore has an effect: a direct call uses up the name's one
 * report.
 */
#include "base/analytics_controller.h"

#include <algorithm>

#include "base/settings.h"
#include "base/text_format.h"
#include "engine/core/log.h"

namespace Base {

AnalyticsController::AnalyticsController() {
    auto stored = Settings::Load<AnalyticsSave>(AnalyticsSave::KEY);
    _save = stored ? *stored : AnalyticsSave::GetNewSave();
    _onceEvents = {kFirstLaunch, kFirstGameBuy};
}

std::string AnalyticsController::Prefixed(const std::string& prefix, const std::string& gameId) {
    return FormatText("{0}_{1}", prefix, gameId);
}

bool AnalyticsController::CheckOnceEvent(const std::string& key) {
    if (std::find(_onceEvents.begin(), _onceEvents.end(), key) == _onceEvents.end())
        return true;
    if (std::find(_save.State.begin(), _save.State.end(), key) != _save.State.end())
        return false;
    // Recorded and saved before the caller writes its line, so a stop in between loses that line
    // instead of repeating it at the next launch.
    _save.State.push_back(key);
    Settings::Save(AnalyticsSave::KEY, _save);
    return true;
}

void AnalyticsController::ReportEvent(const std::string& key) {
    if (CheckOnceEvent(key))
        engine::Log::Info(std::string("analytics: event ") + kEventsCategory + " " + key);
}

void AnalyticsController::ReportEvent(const std::string& key, const std::string& valName, int val) {
    if (CheckOnceEvent(key)) {
        engine::Log::Info(std::string("analytics: event ") + kEventsCategory + " " + key + " " + valName + "=" +
                          std::to_string(val));
    }
}

void AnalyticsController::ReportScreen(const std::string& key) {
    if (CheckOnceEvent(key))
        engine::Log::Info("analytics: screen " + key);
}

} // namespace Base
