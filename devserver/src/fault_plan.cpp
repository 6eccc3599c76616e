#include "fault_plan.h"

#include <map>
#include <stdexcept>

namespace tindaro::devserver {

Fault Fault::fromJson(const nlohmann::json& value) {
    static const std::map<std::string, Kind> kinds{{"slow", Kind::Slow},
                                                   {"status", Kind::Status},
                                                   {"malformed_body", Kind::MalformedBody},
                                                   {"non_object_body", Kind::NonObjectBody},
                                                   {"drop_connection", Kind::DropConnection},
                                                   {"lose_answer", Kind::LoseAnswer}};
    if (!value.is_object() || !value.contains("kind") || !value["kind"].is_string() ||
        !kinds.contains(value["kind"].get<std::string>())) {
        throw std::runtime_error(
            "fault needs a \"kind\" among slow, status, malformed_body, "
            "non_object_body, drop_connection, lose_answer");
    }
    Fault fault;
    fault.kind = kinds.at(value["kind"].get<std::string>());
    if (value.contains("status")) {
        fault.status = value.at("status").get<int>();
    }
    if (value.contains("body")) {
        fault.body = value.at("body").is_string() ? value.at("body").get<std::string>()
                                                  : value.at("body").dump();
    }
    if (value.contains("delay_ms")) {
        fault.delay = std::chrono::milliseconds(value.at("delay_ms").get<int>());
    }
    if (value.contains("path_prefix")) {
        fault.pathPrefix = value.at("path_prefix").get<std::string>();
    }
    if (value.contains("times")) {
        fault.times = value.at("times").get<int>();
    }
    if (fault.times < 1) {
        throw std::runtime_error("fault \"times\" must be at least 1");
    }
    return fault;
}

void FaultPlan::add(Fault fault) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

void FaultPlan::clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultPlan::take(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (path.starts_with(it->pathPrefix)) {
            Fault fault = *it;
            if (--it->times == 0) {
                faults_.erase(it);
            }
            return fault;
        }
    }
    return std::nullopt;
}

std::size_t FaultPlan::pending() const {
    std::lock_guard lock(mutex_);
    return faults_.size();
}

}  // namespace tindaro::devserver
