/*
 * Shows the stored computer location in a modal dialog and writes it back when OK is pressed. The
 * Location_ values are signed numbers, while the dialog shows each as a magnitude with a pair of
 * direction buttons, so the constructor splits the sign off and the OK handler puts it back. The
 * atlas button only fills the fields, so a place found there is stored only after OK, and Cancel
 * leaves the stored values as they were.
 */
#include "chartdata/ui/chartdialog/computer_location_dialog.hpp"

#include "astro/atlas/atlas.hpp"
#include "astro/ui/atlas/find_place_window.hpp"
#include "core/base/empty_value.hpp"
#include "core/base/short_string.hpp"
#include "core/chart/chart_record.hpp"
#include "core/settings/system_settings.hpp"
#include "core/ui/controls/sexagesimal_edit.hpp"
#include "core/ui/windowservices/window_services.hpp"
#include "platform/code_page.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/named.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace qv {

using platform::Named;

namespace {

// Creates one magnitude box with its two direction buttons and hands the three widgets back
// through the reference parameters, which the constructor binds to its members. The limit applies
// to the magnitude alone, as the sign lives in the buttons.
QHBoxLayout* ChoiceRow(QWidget* parent, THEditMask*& edit, const char* editName, THEditMaskType kind,
                       double limit, QRadioButton*& first, const char* firstCaption, const char* firstName,
                       QRadioButton*& second, const char* secondCaption, const char* secondName)
{
    edit = Named(new THEditMask(parent), editName);
    edit->SetEditMaskType(kind);
    edit->SetMaxValue(limit);
    // Qt makes radio buttons with the same parent exclude one another, so each pair gets a parent
    // of its own. Directly on the form, choosing "N" would clear "E" or "W" in the other rows.
    auto* box = new QWidget(parent);
    first = Named(new QRadioButton(QString::fromLatin1(firstCaption), box), firstName);
    second = Named(new QRadioButton(QString::fromLatin1(secondCaption), box), secondName);
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    auto* radios = new QHBoxLayout(box);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->addWidget(first);
    radios->addWidget(second);
    row->addWidget(box);
    return row;
}

} // namespace

TD_Computer_Location::TD_Computer_Location(platform::Form* owner) : TOrvuFontForm(owner)
{
    setWindowTitle(QStringLiteral("Computer Location"));
    resize(360, 200);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Latitude"), this), 0, 0);
    grid->addLayout(ChoiceRow(this, LatEdit, "LatEdit", THEditMaskType::L90, 90, RadioN, "N", "RadioN",
                              RadioS, "S", "RadioS"),
                    0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Longitude"), this), 1, 0);
    grid->addLayout(ChoiceRow(this, LongEdit, "LongEdit", THEditMaskType::L180, 180, RadioE, "E", "RadioE",
                              RadioW, "W", "RadioW"),
                    1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Place"), this), 2, 0);
    PlaceEdit = Named(new QLineEdit(this), "PlaceEdit");
    PlaceEdit->setMaxLength(static_cast<int>(ChartPlaceNameCapacity));
    grid->addWidget(PlaceEdit, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("TZ="), this), 3, 0);
    grid->addLayout(ChoiceRow(this, GreenEdit, "GreenEdit", THEditMaskType::H24, 24, RadioZoneE, "E",
                              "RadioZoneE", RadioZoneW, "W", "RadioZoneW"),
                    3, 1);
    BitBtn3 = Named(new QPushButton(QStringLiteral("..."), this), "BitBtn3");
    BitBtn3->setToolTip(QStringLiteral("Atlas"));
    BitBtn1 = Named(new QPushButton(QStringLiteral("OK"), this), "BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn2");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 4, 0, 1, 2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    // A stored latitude of -33.5 appears as 33.5 with "S" checked. Zero selects "S" and "W" for
    // the coordinates but "E" for the zone, because only the zone test includes zero.
    LatEdit->SetValue(std::fabs(Location_Lat));
    (Location_Lat > 0 ? RadioN : RadioS)->setChecked(true);
    LongEdit->SetValue(std::fabs(Location_Long));
    (Location_Long > 0 ? RadioE : RadioW)->setChecked(true);
    PlaceEdit->setText(platform::ToUnicode(Location_Place));
    (Location_DGreen >= 0 ? RadioZoneE : RadioZoneW)->setChecked(true);
    GreenEdit->SetValue(std::fabs(Location_DGreen));
    BitBtn3->setEnabled(TDD_Towns::AtlasAvailable());
    FormCreated();
}

void TD_Computer_Location::BitBtn3Click()
{
    // Starting from EmptyValue lets a result that was not filled in be told apart from a real 0,
    // such as a place on the equator.
    double latitude = EmptyValue, longitude = EmptyValue, zone = EmptyValue;
    std::string name;
    if (!AtlasFindPlace(font(), std::string(), name, Moment, zone, longitude, latitude,
                        static_cast<int>(ChartPlaceNameCapacity)))
        return;
    // Name and both coordinates are needed together; if one is missing, no field changes.
    if (name.empty() || IsEmptyValue(latitude) || IsEmptyValue(longitude)) return;
    LatEdit->SetValue(std::fabs(latitude));
    (latitude > 0 ? RadioN : RadioS)->setChecked(true);
    LongEdit->SetValue(std::fabs(longitude));
    (longitude > 0 ? RadioE : RadioW)->setChecked(true);
    PlaceEdit->setText(platform::ToUnicode(name));
    // The zone is optional: without one, the zone already in the dialog stays beside the new
    // place.
    if (!IsEmptyValue(zone)) {
        (zone >= 0 ? RadioZoneE : RadioZoneW)->setChecked(true);
        GreenEdit->SetValue(std::fabs(zone));
    }
}

void TD_Computer_Location::BitBtn1Click()
{
    for (THEditMask* edit : {LatEdit, LongEdit, GreenEdit})
        edit->IsValid();
    // East and north are positive, so 5.5 with "W" checked is stored as -5.5.
    Location_DGreen = RadioZoneE->isChecked() ? GreenEdit->Value() : -GreenEdit->Value();
    Location_Lat = RadioN->isChecked() ? LatEdit->Value() : -LatEdit->Value();
    Location_Long = RadioE->isChecked() ? LongEdit->Value() : -LongEdit->Value();
    // The edit box limits the Unicode text, whereas this cut applies to the converted string,
    // whose length can differ.
    Location_Place = CutToCapacity(platform::FromUnicode(PlaceEdit->text()), ChartPlaceNameCapacity);
    SetModalResult(platform::mrOk);
}

bool ShowComputerLocation(double T)
{
    TD_Computer_Location dialog;
    dialog.setFont(MainWindowQFont());
    // The atlas lookup receives this moment, so it must be set before the dialog runs.
    dialog.Moment = T;
    PlaceControlAtCursor(&dialog, true, true);
    return platform::RunModal(dialog) == platform::mrOk;
}

} // namespace qv
