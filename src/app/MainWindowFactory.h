#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class Catalogue;
class Interaction;

// Builds the program's main window on the open catalogue. Closing it asks
// first; the program lives as long as it.
std::unique_ptr<QWidget> createMainWindow(Catalogue &db, Interaction &ui, const QString &catalogueFileName);
