/*
 * Wraps a base style so that two toolbar icons load late. ProgramStyle answers for them at once
 * with an icon over a LaterIconEngine, which asks the base style for the real one when it is first
 * painted or measured and then keeps it. Other icons come straight from the base style.
 */
#include "program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <optional>

namespace platform {

namespace {

// The base style's icon for `which`, asked for when it is first drawn or measured.
class LaterIconEngine : public QIconEngine {
public:
    LaterIconEngine(const QStyle* style, QStyle::StandardPixmap which)
        : m_style(style), m_which(which) {}

    QIconEngine* clone() const override { return new LaterIconEngine(*this); }
    QString key() const override { return QStringLiteral("DederuvLaterIcon"); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // Sizes here are device pixels, as the engine's caller has scaled them.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }

private:
    const QIcon& icon() {
        if (!m_icon)
            m_icon = m_style->standardIcon(m_which);
        return *m_icon;
    }

    // Not owned, and needed until m_icon is filled, so the style must live at least that long.
    const QStyle* m_style;
    QStyle::StandardPixmap m_which;
    std::optional<QIcon> m_icon;
};

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        // The engine gets the base style, not this one, which would answer with another late icon
        // and never reach a picture.
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new LaterIconEngine(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

QStyle* makeProgramStyle(QStyle* base) {
    return new ProgramStyle(base);
}

void useProgramStyle() {
    // The base is created afresh by name, because the proxy owns its base and setStyle deletes the
    // style it replaces.
    QApplication::setStyle(makeProgramStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace platform
