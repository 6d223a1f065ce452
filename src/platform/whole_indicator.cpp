#include "whole_indicator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

namespace platform {

namespace {

class WholeIndicatorStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subElementRect(element, option, widget);
        if (element != SE_CheckBoxIndicator && element != SE_RadioButtonIndicator)
            return rect;
        const QRect control = option->rect;
        if (rect.height() <= control.height())
            return rect;
        // A square as high as the control, where the style's would have stood.
        const int side = control.height();
        const QPoint centre = rect.center();
        rect.setSize(QSize(side, side));
        rect.moveCenter(QPoint(centre.x(), control.center().y()));
        if (rect.left() < control.left())
            rect.moveLeft(control.left());
        if (rect.right() > control.right())
            rect.moveRight(control.right());
        return rect;
    }
};

QStyle* wholeIndicatorStyle() {
    // One for the process, made from the style the application has when the
    // first such control is made; it goes with the application.
    static QPointer<QStyle> style;
    if (!style) {
        style = new WholeIndicatorStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void keepIndicatorWhole(QAbstractButton* button) {
    button->setStyle(wholeIndicatorStyle());
}

} // namespace platform
