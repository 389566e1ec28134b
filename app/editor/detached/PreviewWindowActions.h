#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <utility>

namespace zividadaz::app {

// What the detached preview window's two header buttons do, handed to its QML by the window host.
// Main thread only.
class PreviewWindowActions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The detached preview's actions are made by its window host.")

 public:
  using QObject::QObject;

  void setActions(std::function<void()> onShowEditor, std::function<void()> onDockToEditor) {
    onShowEditor_ = std::move(onShowEditor);
    onDockToEditor_ = std::move(onDockToEditor);
  }

  Q_INVOKABLE void showEditor() {
    if (onShowEditor_) onShowEditor_();
  }
  Q_INVOKABLE void dockToEditor() {
    if (onDockToEditor_) onDockToEditor_();
  }

 private:
  std::function<void()> onShowEditor_;
  std::function<void()> onDockToEditor_;
};

}  // namespace zividadaz::app
