// Controls carry the program's control names as their object names, because the settings files use
// those names as keys: Named(new QCheckBox(this), "CheckBox1").
#pragma once

#include <QObject>

namespace platform {

template <class T> T* Named(T* control, const char* name)
{
    control->setObjectName(name);
    return control;
}

} // namespace platform
