/*
 * Implements ui::Dialogs without showing any window. Each question returns the answer a test put
 * in a public field beforehand, and each call is noted as the text shown, the filter or preset
 * passed, or a count, so a test can check afterwards what was asked. Set the answer fields before
 * the code under test runs; the record fields only grow across calls.
 */
#pragma once

#include "ui/shell/dialogs.h"

#include <QStringList>

namespace xc::test {

// Answers the windows' questions without a person and keeps every notice shown.
class RecordingDialogs : public ui::Dialogs {
public:
    QStringList messages;
    QStringList confirmations;
    // Every confirm call returns this, so with the default true each confirmation is accepted
    // unless a test sets false.
    bool confirmAnswer = true;
    ui::SaveChoice saveChoice = ui::SaveChoice::Cancel;
    // Counts askToSave calls only; the answer is always saveChoice, which is Cancel unless a test
    // changes it.
    int saveQuestions = 0;
    ui::RecoveryChoice recoveryChoice = ui::RecoveryChoice::Recover;
    QStringList recoveryOffers;
    QStringList photoFiles;  // what the open dialog "returns"
    QString photoFile;
    // Both photo dialogs add to this one counter, so a test sees how many were opened of either
    // kind.
    int photoDialogsOpened = 0;

    void message(QWidget*, const QString& text) override { messages.append(text); }
    bool confirm(QWidget*, const QString&, const QString& text, const QString&) override
    {
        confirmations.append(text);
        return confirmAnswer;
    }
    ui::SaveChoice askToSave(QWidget*) override
    {
        ++saveQuestions;
        return saveChoice;
    }
    ui::RecoveryChoice askToRecover(QWidget*, const QString& text) override
    {
        recoveryOffers.append(text);
        return recoveryChoice;
    }
    QStringList openPhotoFiles(QWidget*) override
    {
        ++photoDialogsOpened;
        return photoFiles;
    }
    QString openPhotoFile(QWidget*) override
    {
        ++photoDialogsOpened;
        return photoFile;
    }

    QStringList files;  // what the generic open dialog "returns"
    QStringList openFilters;
    QStringList openFiles(QWidget*, const QString&, const QString& filter, const QString&) override
    {
        openFilters.append(filter);
        return files;
    }

    QString saveName;  // what the save dialog "returns"
    QStringList saveFilters;
    QString saveFile(QWidget*, const QString&, const QString& filter) override
    {
        saveFilters.append(filter);
        return saveName;
    }
    QString saveFolderName(QWidget* parent, const QString& caption, const QString& filter) override
    {
        // Delegates to saveFile, so a folder-name question records its filter in saveFilters and
        // returns saveName just as a file save does.
        return saveFile(parent, caption, filter);
    }

    QString targetFolder;  // what the target-folder dialog "returns"
    QStringList targetFolderPresets;
    QString chooseTargetFolder(QWidget*, const QString&, const QString& preset) override
    {
        targetFolderPresets.append(preset);
        return targetFolder;
    }
    QString folder;  // what the folder dialog "returns"
    int folderQuestions = 0;
    QString chooseFolder(QWidget*, const QString&) override
    {
        ++folderQuestions;
        return folder;
    }
};

}  // namespace xc::test
