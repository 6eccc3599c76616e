#pragma once

#include "config/env/deployment_settings.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>

namespace tindaro::test {

/// Sets TINDARO_SETTINGS for its lifetime, naming a file with `text` (or nothing), and puts
/// back what the variable held before.
class SettingsVariable {
public:
    explicit SettingsVariable(const std::optional<std::string>& text)
        : saved_(qgetenv(DeploymentSettings::kFileVariable)),
          wasSet_(qEnvironmentVariableIsSet(DeploymentSettings::kFileVariable)) {
        if (!text) {
            qunsetenv(DeploymentSettings::kFileVariable);
            return;
        }
        QFile file(folder_.filePath(QStringLiteral("settings.json")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(*text));
        qputenv(DeploymentSettings::kFileVariable, file.fileName().toUtf8());
    }
    ~SettingsVariable() {
        if (wasSet_) {
            qputenv(DeploymentSettings::kFileVariable, saved_);
        } else {
            qunsetenv(DeploymentSettings::kFileVariable);
        }
    }
    SettingsVariable(const SettingsVariable&) = delete;
    SettingsVariable& operator=(const SettingsVariable&) = delete;

private:
    QTemporaryDir folder_;
    QByteArray saved_;
    bool wasSet_;
};

}  // namespace tindaro::test
