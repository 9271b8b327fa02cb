// The configuration of the design (plates, tiles, joints, colours, printed grids) and the
// preferences of the program (units, paper), both through their dialogs.
#include "document/dialogs/message_box.h"
#include "document/dialogs/pav_config.h"
#include "document/dialogs/prog_opt.h"
#include "document/pavelor_doc.h"
#include "model/raster/numeric.h"
#include "model/text/text_table.h"

#include <optional>

namespace {

// The largest plate side, in tiles, and the largest tile size or joint width, in the length
// unit of the unit system (hundredths of a millimetre or thousandths of an inch).
constexpr int kMaxPlateTiles = 1000;
constexpr int kMaxLength = 100000;

// Refusals, each naming its field.
constexpr int kStringPlateWidthRange = 2332;
constexpr int kStringPlateHeightRange = 2333;
constexpr int kStringTileSizeRange = 2334;
constexpr int kStringJointWidthRange = 2335;

int LengthDivisor(int unites) {
    return unites == int(UnitSystem::Imperial) ? 1000 : 100;
}

std::optional<RgbColour> JointColourOfMode(int mode, COLORREF custom) {
    switch (JointColourMode(mode)) {
        case JointColourMode::White:
            return RgbColour{255, 255, 255};
        case JointColourMode::Grey:
            return RgbColour{192, 192, 192};
        case JointColourMode::Black:
            return RgbColour{0, 0, 0};
        case JointColourMode::Custom:
            return RgbColour::FromColorRef(custom);
    }
    return std::nullopt;
}

std::optional<RgbColour> BackgroundColourOfMode(int mode, COLORREF custom) {
    switch (BackgroundColourMode(mode)) {
        case BackgroundColourMode::White:
            return RgbColour{255, 255, 255};
        case BackgroundColourMode::Grey:
            return RgbColour{192, 192, 192};
        case BackgroundColourMode::Custom:
            return RgbColour::FromColorRef(custom);
    }
    return std::nullopt;
}

// Why the values of the dialog cannot be taken; empty when they can.
QString Refusal(const CPavConfig& d, int divisor, const QString& unitName) {
    const QString largest = QString::number(kMaxLength / divisor);
    if (d.plateWidth < 1 || d.plateWidth > kMaxPlateTiles)
        return LoadText(kStringPlateWidthRange).arg(kMaxPlateTiles);
    if (d.plateHeight < 1 || d.plateHeight > kMaxPlateTiles)
        return LoadText(kStringPlateHeightRange).arg(kMaxPlateTiles);
    const int tile = RoundToInt(d.tileSize * divisor);
    if (tile <= 0 || tile > kMaxLength) return LoadText(kStringTileSizeRange).arg(largest, unitName);
    const int joint = RoundToInt(d.jointWidth * divisor);
    if (joint < 0 || joint > kMaxLength)
        return LoadText(kStringJointWidthRange).arg(largest, unitName);
    return {};
}

void ShowMessage(const QString& text) {
    CDlgMessageBox box;
    box.message = text;
    box.buttons = CDlgMessageBox::Buttons::Ok;
    box.DoModal();
}

// The configuration dialog refuses values out of range on OK and stays open.
class ConfigurationDialog : public CPavConfig {
  public:
    ConfigurationDialog(int divisor, const QString& unitName)
        : divisor_(divisor), unitName_(unitName) {}

    QString Refused() const { return Refusal(*this, divisor_, unitName_); }

  protected:
    void OnOK() override {
        if (!UpdateData(true)) return;
        const QString refusal = Refused();
        if (!refusal.isEmpty()) {
            ShowMessage(refusal);
            return;
        }
        CDialog::OnOK();
    }

  private:
    int divisor_;
    QString unitName_;
};

}  // namespace

void CPavelorDoc::OnConfiguration() {
    const int d = LengthDivisor(settings.unites);
    ConfigurationDialog dialog(d, smallUnitName);
    dialog.tileSize = double(settings.taillecar) / d;
    dialog.jointWidth = double(settings.intercar) / d;
    dialog.smallUnitName = smallUnitName;
    dialog.largeUnitName = smallUnitName;
    dialog.unitSystem = settings.unites;
    dialog.customJointColour = renderColours.joint.ToColorRef();
    dialog.customBackgroundColour = renderColours.background.ToColorRef();
    dialog.plateWidth = settings.carplaquex;
    dialog.plateHeight = settings.carplaquey;
    dialog.jointColourMode = settings.coljoint;
    dialog.backgroundColourMode = settings.colfond;
    dialog.plateNumbering = settings.direction;
    dialog.layingMethod = settings.filet;
    dialog.plateOffset = settings.decalage;
    dialog.gridInk = settings.grillescouleur;
    dialog.labelMode = settings.impression;
    dialog.plateNumbers = settings.numerosgrille;
    if (dialog.DoModal() != IDOK) return;
    // A scripted answer does not pass through OK: it is checked here the same way.
    if (const QString refusal = dialog.Refused(); !refusal.isEmpty()) {
        ShowMessage(refusal);
        return;
    }

    settings.carplaquex = dialog.plateWidth;
    settings.carplaquey = dialog.plateHeight;
    settings.coljoint = dialog.jointColourMode;
    settings.colfond = dialog.backgroundColourMode;
    settings.filet = dialog.layingMethod;
    settings.direction = dialog.plateNumbering;
    settings.decalage = dialog.plateOffset;
    settings.impression = dialog.labelMode;
    settings.grillescouleur = dialog.gridInk;
    settings.numerosgrille = dialog.plateNumbers;
    needsSaving = 1;
    symbolImagesStale = 1;
    settings.intercar = RoundToInt(dialog.jointWidth * d);
    settings.taillecar = RoundToInt(dialog.tileSize * d);
    if (auto joint = JointColourOfMode(settings.coljoint, dialog.customJointColour))
        renderColours.joint = *joint;
    if (auto background =
            BackgroundColourOfMode(settings.colfond, dialog.customBackgroundColour))
        renderColours.background = *background;

    // Triangles are laid in pairs of rows.
    if (pavingPattern == PavingPattern::Triangles && PlateHeight() % 2 != 0) {
        ShowMessage(LoadText(502));
        settings.carplaquey = PlateHeight() > 1 ? PlateHeight() - 1 : 2;
    }
    platesUpToDate = 0;
    if (designLoaded) {
        Window().ShowPaletteBars();
        RefreshViews();
    }
}

void CPavelorDoc::OnPreferences() {
    CProgOpt dialog;
    dialog.unitSystem = settings.unites;
    dialog.paperFormat = settings.format;
    if (dialog.DoModal() == IDOK) {
        // The lengths follow the units; switched back unedited, they are what they were.
        SwitchUnits(settings, dialog.unitSystem, unitSwitch_);
        settings.format = dialog.paperFormat;
        needsSaving = 1;
    }
    platesUpToDate = 0;
    SetUnitNames();
    RefreshViews();
}
