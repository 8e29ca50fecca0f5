/*
 * Sets the object name, title and size of two ownerless forms; the first is also kept on top, with
 * a title bar but no buttons on it.
 */
#include "app/ui/startup/standing_windows.hpp"

namespace qv {

TWMTExpertTools::TWMTExpertTools() : platform::Form(nullptr)
{
    setObjectName(QStringLiteral("WMTExpertTools"));
    setWindowTitle(QStringLiteral("Tools"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(200, 120);
}

TSS_S2::TSS_S2() : platform::Form(nullptr)
{
    setObjectName(QStringLiteral("SS_S2"));
    setWindowTitle(QStringLiteral("Magnifying Window"));
    resize(300, 300);
}

} // namespace qv
