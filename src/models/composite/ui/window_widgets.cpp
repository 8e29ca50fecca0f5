#include "models/composite/ui/window_widgets.hpp"

#include "platform/code_page.hpp"
#include "platform/ui/named.hpp"

#include <QPushButton>
#include <QToolButton>
#include <filesystem>

namespace qv::compositeui {

using platform::Named;

QString Latin(const std::string& Text)
{
    return platform::ToUnicode(Text);
}

TRect ClientRect(const QWidget* W)
{
    return TRect{0, 0, W->width(), W->height()};
}

QPushButton* Button(QWidget* parent, const char* name, const char* text, const char* hint)
{
    auto* b = Named(new QPushButton(QString::fromLatin1(text), parent), name);
    if (hint) b->setToolTip(QString::fromLatin1(hint));
    return b;
}

QToolButton* Tool(QWidget* parent, const char* name, const char* text, const char* hint)
{
    auto* b = Named(new QToolButton(parent), name);
    b->setText(QString::fromLatin1(text));
    if (hint) b->setToolTip(QString::fromLatin1(hint));
    return b;
}

std::string WithExtension(const std::string& Name, const char* Ext)
{
    std::filesystem::path p(Name);
    p.replace_extension(Ext);
    return p.string();
}

} // namespace qv::compositeui
