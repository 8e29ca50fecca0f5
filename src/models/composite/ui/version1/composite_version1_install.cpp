#include "models/composite/ui/version1/composite_version1_install.hpp"

#include "app/ui/modelwindows/model_openers.hpp"
#include "app/ui/registry/model_kinds.hpp"
#include "models/composite/ui/composite_install.hpp"
#include "models/composite/ui/version1/composite_box_window1.hpp"
#include "models/composite/ui/version1/composite_window1.hpp"
#include "platform/ui/form_classes.hpp"

#include <QPointer>

namespace qv {

namespace {

QPointer<TSS_S22_New>& Instance()
{
    static QPointer<TSS_S22_New> window;
    return window;
}

} // namespace

TSS_S22_New* CompositeVersion1Window()
{
    return Instance().data();
}

TSS_S22_New* OpenCompositeVersion1Window(const ModelWindowLinks& Links)
{
    if (TSS_S22_New* w = Instance().data()) {
        w->show();
        w->raise();
        return w;
    }
    auto* w = new TSS_S22_New;
    Instance() = w;
    w->FindDynamic = Links.Series;
    w->Profile = Links.Profile;
    if (Links.MainWindow) w->setFont(Links.MainWindow->font());
    w->show();
    w->SpeedButton8Click();
    return w;
}

void InstallCompositeVersion1Window()
{
    platform::RegisterFormClass(FirstCompositeClass, [] { return new TSS_S22_New; });
    // Its model is built by hand and no worksheet keeps it: Save QV names the open window.
    RegisterHandBuiltModelWindowClass(FirstCompositeClass);
    platform::RegisterFormClass(CompositeBox1Class, [] { return new TSS_S22NNN_SumNew1; });
    FirstCompositeOpener() = [](const ModelWindowLinks& Links) { OpenCompositeVersion1Window(Links); };
}

} // namespace qv
