// SPDX-License-Identifier: GPL-3.0-or-later
// A platform theme for the window tests whose keys that press a focused button or check box are
// those GNOME's theme gives: Space, Return, Enter and Select. A test run started with
// QT_QPA_PLATFORMTHEME=vp-return-presses (and this plugin's folder on QT_PLUGIN_PATH) meets the
// dialogs as a pilot on that desktop does, without a desktop. All else is the offscreen
// platform's own: the Fusion style and the sans at 9 points.
#include <qpa/qplatformtheme.h>
#include <qpa/qplatformthemeplugin.h>

#include <QFont>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace {

class ReturnPressesTheme : public QPlatformTheme {
  public:
    QVariant themeHint(ThemeHint hint) const override {
        switch (hint) {
            case ButtonPressKeys:
                return QVariant::fromValue(
                    QList<Qt::Key>{Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Select});
            case StyleNames:
                return QStringList{QStringLiteral("Fusion")};
            default:
                return QPlatformTheme::themeHint(hint);
        }
    }
    const QFont* font(Font type) const override {
        static const QFont sans(QStringLiteral("Sans Serif"), 9);
        static const QFont fixed(QStringLiteral("monospace"), 9);
        if (type == SystemFont) return &sans;
        if (type == FixedFont) return &fixed;
        return nullptr;
    }
};

}  // namespace

class ReturnPressesThemePlugin : public QPlatformThemePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformThemeFactoryInterface_iid FILE "button_keys_theme.json")
  public:
    QPlatformTheme* create(const QString& key, const QStringList&) override {
        return key.compare(QLatin1String("vp-return-presses"), Qt::CaseInsensitive) == 0
                   ? new ReturnPressesTheme
                   : nullptr;
    }
};

#include "button_keys_theme.moc"
