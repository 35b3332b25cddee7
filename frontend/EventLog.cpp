/*
 * Hands each analytics event to a file-backed log when a data folder was given, and keeps
 * App-channel names in memory either way. With no folder the frame and flush calls do nothing and
 * the dependency check reports Available.
 */
#include "EventLog.hpp"

#include "platform/services/FileAnalytics.hpp"

namespace frontend {

EventLog::EventLog(const std::string& dataDir) {
    if (!dataDir.empty()) file_ = std::make_unique<vt::FileAnalytics>(dataDir);
}

EventLog::~EventLog() = default;

void EventLog::record(const vt::AnalyticsEvent& event) {
    if (event.channel == vt::AnalyticsChannel::App) appEvents_.push_back(event.name);
    if (file_) file_->record(event);
}

void EventLog::endOfFrame() {
    if (file_) file_->endOfFrame();
}

void EventLog::writeThrough() {
    if (file_) file_->waitWritten();
}

vt::DependencyStatus EventLog::checkDependencies() const {
    return file_ ? file_->checkDependencies() : vt::DependencyStatus::Available;
}

}  // namespace frontend
