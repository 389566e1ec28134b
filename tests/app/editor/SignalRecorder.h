#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace zividadaz::testing {

// Listens to every signal of one object, so a test can tell that an operation published nothing
// at all, or which fields it published.
class SignalRecorder {
 public:
  explicit SignalRecorder(const QObject& object) {
    const QMetaObject* meta = object.metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
      const QMetaMethod method = meta->method(i);
      if (method.methodType() != QMetaMethod::Signal) continue;
      spies_.push_back({method.name().toStdString(), std::make_unique<QSignalSpy>(&object, method)});
    }
  }

  int total() const {
    int count = 0;
    for (const Spy& spy : spies_) count += static_cast<int>(spy.spy->count());
    return count;
  }

  int count(const std::string& signal) const {
    for (const Spy& spy : spies_) {
      if (spy.name == signal) return static_cast<int>(spy.spy->count());
    }
    return -1;
  }

  void clear() {
    for (Spy& spy : spies_) spy.spy->clear();
  }

 private:
  struct Spy {
    std::string name;
    std::unique_ptr<QSignalSpy> spy;
  };
  std::vector<Spy> spies_;
};

}  // namespace zividadaz::testing
