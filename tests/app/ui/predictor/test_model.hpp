#pragma once
// A model window for the tests of the model-window base and its users: a service panel in the
// program's column, a curve shown while the panel's "<" box is ticked, in a separate panel while its
// separate button is down, drawing nothing.
#include "app/ui/predictor/predictor_form.hpp"
#include "app/ui/predictor/serve_panel.hpp"

#include <QCheckBox>
#include <QToolButton>

namespace predictortest {

class TTestModel : public qv::TPredictorForm
{
public:
    explicit TTestModel(const char* caption = "Test Model", bool separateDown = false)
    {
        setWindowTitle(QString::fromLatin1(caption));
        Panel = new qv::TEEServePanel(qv::ServePanelColumn);
        AttachServePanel(Panel, separateDown);
        FormCreated();
    }
    void DrawOnChart(platform::Canvas&, const qv::TRect&, const qv::TRect&, bool, bool, int) override {}
    bool IsShownOnChart() const override { return Panel->ShowBox->isChecked(); }
    qv::TServePanel* GetServePanel() override { return Panel; }
    bool IsInSeparatePanel() const override { return Panel->SeparateButton->isChecked(); }
    qv::TEEServePanel* Panel;
};

} // namespace predictortest
