// A model window of the tests: open (Tag 1) under a caption, without a service panel, and closing
// when the data is released (message 1352), as the planetary-picture and network windows do.
#pragma once

#include "app/ui/predictor/predictor_form.hpp"
#include "platform/ui/window_messages.hpp"

#include <QString>

namespace predictortest {

class TReleasedModelWindow : public qv::TPredictorFormActiveMouse
{
public:
    explicit TReleasedModelWindow(const QString& Caption)
    {
        Tag = 1;
        setWindowTitle(Caption);
    }
    void DrawOnChart(platform::Canvas&, const qv::TRect&, const qv::TRect&, bool, bool, int) override {}
    bool IsShownOnChart() const override { return true; }
    qv::TServePanel* GetServePanel() override { return nullptr; }
    bool IsInSeparatePanel() const override { return false; }

protected:
    void OnModelMessage(int message, platform::WParam, platform::LParam) override
    {
        if (message == platform::WM_DATA_RELEASED) close();
    }
};

} // namespace predictortest
