// Puts a program-wide setting back to the value it had when the guard was made, so that test cases
// that change settings leave none behind.
#pragma once

namespace testsupport {

template <class T> class SettingGuard
{
public:
    explicit SettingGuard(T& setting) : setting_(setting), saved_(setting) {}
    ~SettingGuard() { setting_ = saved_; }
    SettingGuard(const SettingGuard&) = delete;
    SettingGuard& operator=(const SettingGuard&) = delete;

private:
    T& setting_;
    T saved_;
};

} // namespace testsupport
