#pragma once
// The "Planetary Time" dialog: before a planetary-lines figure is placed it chooses the body or the
// body pair and the zodiac mode the figure follows. Three pages: "Geo/Helio" (two body lists, the
// zodiac list and a menu of bodies and phase pairs), "Synodic Cycle (Pl. Phase)" (one body against
// the Sun in phase mode) and "Planetary Pictures" (a picture formula written from bodies; it stores
// nothing).
#include "core/ui/forms/orvu_font_form.hpp"

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace qv {

class TPrimitive;

class TWW_Primitive_PT : public TOrvuFontForm
{
public:
    explicit TWW_Primitive_PT(platform::Form* owner = nullptr);

    // The figure's fields on their page: "Geo/Helio" for zodiac mode 0 and 1, the synodic page for 2.
    void ShowFigure(const TPrimitive& F);
    // The shown page's choice into the figure (the pictures page changes nothing).
    void StoreFigure(TPrimitive& F) const;
    // The body menu's entries (in menu order) act on the "Geo/Helio" lists.
    void BodyMenuChosen(int Entry);
    // The pictures page's "+" and "-".
    void AddPictureBody(bool Plus);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetGeo = nullptr;
    QWidget* TabSheetSynodic = nullptr;
    QWidget* TabSheetPictures = nullptr;
    QComboBox* ComboBoxObj1 = nullptr;
    QComboBox* ComboBoxObj2 = nullptr;
    QComboBox* ComboBoxZod = nullptr;
    QPushButton* ButtonBodies = nullptr;
    QMenu* PopupMenuBodies = nullptr;
    QComboBox* ComboBoxSynodic = nullptr;
    QLineEdit* EditPicture = nullptr;
    QComboBox* ComboBoxPictureBody = nullptr;
    QPushButton* ButtonPlus = nullptr;
    QPushButton* ButtonMinus = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnCancel = nullptr;
};

// The dialog over the figure (a planetary figure; any other is left alone): true on OK, the figure's
// body pair and zodiac mode then set from the page shown.
bool EditPrimitivePlanetaryTime(TPrimitive& F);

} // namespace qv
