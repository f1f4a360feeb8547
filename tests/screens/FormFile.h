// A Qt Designer form of the program read as Designer reads it, for the tests of what Designer
// shows: the form's size and the controls it holds directly, with their places and, for text
// boxes, their texts.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRect>
#include <QString>
#include <QXmlStreamReader>

struct FormControl {
    QString name;
    QRect place;
    QString plainText;
};

struct FormFile {
    QSize size;
    QList<FormControl> controls;
};

// `path` from the top of the source tree, which holds this header in tests/screens/.
inline FormFile ReadForm(const QString& path) {
    FormFile form;
    QFile file(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../") + path));
    if (!file.open(QIODevice::ReadOnly))
        return form;
    QXmlStreamReader xml(&file);
    int widgetDepth = 0; // 1 in the form itself, 2 in one of its controls
    QString property;    // the property being read at the form's or a control's level
    QRect place;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("widget")) {
                ++widgetDepth;
                if (widgetDepth == 2)
                    form.controls.append(
                        {xml.attributes().value(QLatin1String("name")).toString(), {}, {}});
            } else if (name == QLatin1String("property") && widgetDepth <= 2) {
                property = xml.attributes().value(QLatin1String("name")).toString();
            } else if (property == QLatin1String("geometry") && widgetDepth <= 2) {
                const int value = name == QLatin1String("rect") ? 0 : xml.readElementText().toInt();
                if (name == QLatin1String("x"))
                    place.moveLeft(value);
                else if (name == QLatin1String("y"))
                    place.moveTop(value);
                else if (name == QLatin1String("width"))
                    place.setWidth(value);
                else if (name == QLatin1String("height"))
                    place.setHeight(value);
            } else if (property == QLatin1String("plainText") && widgetDepth == 2 &&
                       name == QLatin1String("string")) {
                form.controls.last().plainText = xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("widget")) {
                --widgetDepth;
            } else if (name == QLatin1String("property")) {
                if (property == QLatin1String("geometry")) {
                    if (widgetDepth == 1)
                        form.size = place.size();
                    else if (widgetDepth == 2)
                        form.controls.last().place = place;
                }
                property.clear();
                place = QRect();
            }
        }
    }
    return form;
}

// The controls of `form` that stand over another or reach past the form's edges, by name; those
// in `reachingPast` may reach past the edges.
inline QStringList ControlsOutOfPlace(const FormFile& form, const QStringList& reachingPast = {}) {
    QStringList out;
    for (const FormControl& control : form.controls) {
        if (!reachingPast.contains(control.name) &&
            !QRect(QPoint(), form.size).contains(control.place))
            out << control.name + QStringLiteral(" past the edge");
        for (const FormControl& other : form.controls) {
            if (&control != &other && control.place.intersects(other.place))
                out << control.name + QStringLiteral(" over ") + other.name;
        }
    }
    return out;
}

inline const FormControl* FormControlNamed(const FormFile& form, const QString& name) {
    for (const FormControl& control : form.controls) {
        if (control.name == name)
            return &control;
    }
    return nullptr;
}
