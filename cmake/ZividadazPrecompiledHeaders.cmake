# Precompiled headers for the Qt side. Parsing Qt's, GoogleTest's, nlohmann-json's and the standard
# library's headers is most of the time a file of the app or of its tests takes to compile (about
# three quarters of a batch): parse them once per target. Only headers that no -D of ours changes
# belong here, so one target's result can be reused by another with the same Qt modules.

set(ZIVIDADAZ_PCH_COMMON
  <nlohmann/json.hpp> <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
set(ZIVIDADAZ_PCH_QT
  <QObject> <QString> <QStringList> <QVariant> <QVariantList> <QVariantMap> <QUrl> <QColor> <QPointer>
  <QTimer> <QImage> <QPainter> <QtQmlIntegration> <QQmlEngine> <QQmlContext> <QQmlComponent>
  <QQuickItem> <QQuickWindow> <QGuiApplication> <QAbstractListModel>)

# A library or program of the app: the standard library's, nlohmann-json's and Qt's headers.
function(zividadaz_qt_precompiled_headers target)
  target_precompile_headers(${target} PRIVATE ${ZIVIDADAZ_PCH_COMMON} ${ZIVIDADAZ_PCH_QT})
endfunction()

# A library of the app: the first one parses the headers above, the others reuse its result. They
# differ only in the Qt modules they link, whose QT_<MODULE>_LIB definitions those headers do not
# test: were one of them used, GCC would refuse the result (-Winvalid-pch, an error here).
function(zividadaz_qt_library_precompiled_headers target)
  get_property(donor GLOBAL PROPERTY ZIVIDADAZ_QT_LIBRARY_PCH)
  if(donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  else()
    zividadaz_qt_precompiled_headers(${target})
    set_property(GLOBAL PROPERTY ZIVIDADAZ_QT_LIBRARY_PCH ${target})
  endif()
endfunction()

# A test program's main: the same with GoogleTest and QtTest, for the app's test programs to reuse
# (REUSE_FROM) - so that each of those programs' batches no longer parses them.
function(zividadaz_qt_test_precompiled_headers target)
  target_precompile_headers(${target} PRIVATE
    <gtest/gtest.h> <gmock/gmock.h> ${ZIVIDADAZ_PCH_COMMON} ${ZIVIDADAZ_PCH_QT} <QTest> <QSignalSpy>)
endfunction()
