// The macro page's group and macro operations: the name and repeat fields, the macro list's
// selection, new and delete, play modes, import, export, restore and the recording switch.
// Each asks the macro core (macro/macro_manager.h), which changes the library and writes the
// files, and shows what it answers.

#include <QFileDialog>
#include <QLineEdit>

#include "app/app_context.h"
#include "app/macro_capture.h"
#include "app/macro_page.h"
#include "app/main_window.h"
#include "macro/macro_manager.h"
#include "widgets/editable_list_box.h"

namespace tarvosk {

namespace {

// Passes the byte count explicitly, so exactly the string's bytes are converted instead of
// stopping at a terminator.
QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

// A chooser set by tests answers in place of the dialog. Otherwise a modal dialog opens in the
// macro folder, filtered to .dat files. Cancelling or selecting nothing returns an empty string,
// which every caller treats as "do nothing".
QString MacroPage::chooseFile(FileDialogKind kind) {
  if (m_fileChooser) return m_fileChooser(kind);
  const QString folder = QString::fromStdString(m_ctx.macroFolder().string());
  QFileDialog dialog(&m_window, QString(), folder, QStringLiteral("All Files(*.dat) (*.dat)"));
  if (kind == FileDialogKind::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets ".dat" appended, so "group1" is saved as "group1.dat".
    dialog.setDefaultSuffix(QStringLiteral("dat"));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only one file that already exists can be picked.
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

// Each call refreshes the buttons' configuration path and installs the record-change callback the
// first time only. It then bundles the context's folders, language, library, macro list and
// current macro with a pointer to the page's button state.
MacroWorkspace MacroPage::workspace() {
  m_buttons.configFile = m_ctx.paths.configFile;
  if (!m_buttons.changeRecord) {
    // Under the store's lock, and the window's snapshot follows, so the main page names the
    // functions the record now holds.
    m_buttons.changeRecord = [this](const std::function<void(SettingsRecord&)>& change) {
      // Passes back changeSettings' answer, which is false and changes nothing while an apply
      // runs.
      return m_window.changeSettings(change);
    };
  }
  return MacroWorkspace{m_ctx.macroFolder(), m_ctx.macroResetFolder(), language(),         m_ctx.library,
                        m_ctx.macros,        m_ctx.currentMacro,       &m_buttons};
}

// Does nothing while recording, or when there is no group or no macro to write. A failed write
// only shows the manager's error message.
void MacroPage::writeCurrentMacro() {
  // A take reaches the file when it ends.
  if (recording() || m_ctx.library.groupCount <= 0 || m_ctx.macros.count <= 0) return;
  if (!tarvosk::writeCurrentMacro(workspace())) message(kManagerErrorMessage);
}

// Carries out a manager result in a fixed order: mark the edited macro for upload, refresh what
// was asked, restore the line, repaint, then show messages. A write failure's message comes before
// the result's own message.
void MacroPage::show(const ManagerResult& result) {
  if (result.changed) {
    m_ctx.macroSource.setEditedMacro(&m_ctx.macros, m_ctx.library.currentGroup, m_ctx.currentMacro);
  }
  switch (result.refresh) {
    case PageRefresh::None: break;
    case PageRefresh::NameFields: refreshNameFields(); break;
    case PageRefresh::EventList:
      // The event list starts again at its first line before selectMacro reloads it.
      m_selectedLine = 0;
      selectMacro();
      break;
    case PageRefresh::AllLists:
      m_selectedLine = 0;
      rebuildAllLists();
      refreshNameFields();
      break;
  }
  // A requested line at or beyond the list's count is ignored.
  if (result.selectMacroLine && m_macroList && *result.selectMacroLine < m_macroList->count()) {
    // m_filling is a counter rather than a flag, so nested guards unwind correctly. While it is
    // above zero, macroSelectionChanged returns at once, so setting the row here does not call the
    // manager again.
    ++m_filling;
    m_macroList->setCurrentRow(*result.selectMacroLine);
    --m_filling;
  }
  if (result.buttonsChanged) m_window.update();
  if (result.writeFailed) message(kManagerErrorMessage);
  if (result.message) message(*result.message);
}

void MacroPage::runAction(MacroPageAction action, int playMode) {
  switch (action) {
    case MacroPageAction::None: return;
    case MacroPageAction::NewGroup:
      show(tarvosk::newGroup(workspace()));
      // Adding or deleting a group changes what the upload reads, so the source is reset.
      libraryChanged();
      return;
    case MacroPageAction::DeleteGroup:
      show(tarvosk::deleteGroup(workspace()));
      libraryChanged();
      return;
    case MacroPageAction::ToggleRecording: toggleRecording(); return;
    case MacroPageAction::NewMacro: {
      const int before = m_ctx.macros.count;
      // The count taken before is compared afterwards, so the in-place edit opens only when a
      // macro was really added. At a limit the count stays the same and no edit opens.
      show(tarvosk::newMacro(workspace()));
      // The new line opens for its name at once; Enter keeps what was typed, Escape leaves "New".
      if (m_macroList && m_ctx.macros.count > before) m_macroList->requestInPlaceEdit();
      return;
    }
    case MacroPageAction::DeleteMacro:
      // Deletes the list's selected row. With no selection (row -1) it uses 0, and without a list
      // widget it uses the current macro.
      show(tarvosk::deleteMacro(workspace(), m_macroList ? std::max(0, m_macroList->currentRow()) : m_ctx.currentMacro,
                                recording()));
      return;
    case MacroPageAction::SetPlayMode:
      show(tarvosk::setPlayMode(workspace(), playMode));
      // The repeat field's state depends on the play mode just set, so it is shown again here.
      showRepeatField();
      m_window.update();
      return;
  }
}

void MacroPage::libraryChanged() {
  // The upload reads the library the page now shows.
  m_ctx.macroSource.reset(m_ctx.macroFolder(), language(), m_ctx.builtIns);
  // With no groups there is no macro to point the upload at.
  if (m_ctx.library.groupCount > 0) {
    m_ctx.macroSource.setEditedMacro(&m_ctx.macros, m_ctx.library.currentGroup, m_ctx.currentMacro);
  }
}

void MacroPage::macroSelectionChanged(int row) {
  if (m_filling > 0 || !m_macroList) return;
  const ManagerResult result = tarvosk::selectMacro(workspace(), row, recording());
  // While recording, the list is forced back to the macro being recorded; only the manager's
  // message is shown.
  if (recording()) {
    ++m_filling;
    m_macroList->setCurrentRow(m_ctx.currentMacro);
    --m_filling;
    if (result.message) message(*result.message);
    return;
  }
  m_selectedLine = 0;
  show(result);
  // Even when the manager asks for no refresh, the event list follows the newly selected row.
  if (result.refresh == PageRefresh::None) selectMacro();
}

void MacroPage::macroNameChanged(const QString& text) {
  if (m_filling > 0) return;
  const ManagerResult result = macroNameEdited(workspace(), text.toStdString());
  // The manager may correct the typed text. It is written back under m_filling, so the edit's
  // change signal does not re-enter this handler.
  if (result.fieldText) {
    ++m_filling;
    m_macroName->setText(fromUtf8(*result.fieldText));
    --m_filling;
    m_window.update();
  }
  // The list line is renamed from the stored slot, not from the typed text, and reselected without
  // raising a selection change.
  if (result.changed && m_macroList && m_ctx.currentMacro < m_macroList->count()) {
    ++m_filling;
    m_macroList->item(m_ctx.currentMacro)
        ->setText(fromUtf8(macroNameText(m_ctx.macros.slots[static_cast<std::size_t>(m_ctx.currentMacro)])));
    m_macroList->setCurrentRow(m_ctx.currentMacro);
    --m_filling;
  }
  if (result.writeFailed) message(kManagerErrorMessage);
  if (result.message) message(*result.message);
}

void MacroPage::repeatCountChanged(const QString& text) {
  // With no macro there is nothing to hold a repeat count.
  if (m_filling > 0 || m_ctx.macros.count <= 0) return;
  const ManagerResult result = repeatCountEdited(workspace(), text.toStdString());
  if (result.fieldText) {
    ++m_filling;
    m_repeatCount->setText(fromUtf8(*result.fieldText));
    --m_filling;
  }
  if (result.writeFailed) message(kManagerErrorMessage);
  if (result.message) message(*result.message);
}

void MacroPage::groupNameChanged(const QString& text) {
  if (m_filling > 0) return;
  const ManagerResult result = groupNameEdited(workspace(), text.toStdString());
  if (result.fieldText) {
    ++m_filling;
    m_groupName->setText(fromUtf8(*result.fieldText));
    --m_filling;
  }
  if (result.writeFailed) message(kManagerErrorMessage);
  if (result.message) message(*result.message);
  // A renamed group is re-read by the upload source.
  if (result.changed) libraryChanged();
}

void MacroPage::groupChosen(int previousGroup, int chosenGroup, int currentMacro) {
  // Ignored while recording. An out-of-range previous group or macro (for example -1) leaves the
  // current one as it is, so the manager writes the edited macro back where it came from.
  if (recording()) return;
  if (previousGroup >= 0 && previousGroup < m_ctx.library.groupCount) m_ctx.library.currentGroup = previousGroup;
  if (currentMacro >= 0 && currentMacro < m_ctx.macros.count) m_ctx.currentMacro = currentMacro;
  show(chooseGroup(workspace(), chosenGroup));
  libraryChanged();
}

void MacroPage::fileAction(int item) {
  if (recording()) return;
  switch (item) {
    case 1: importGroup(); break;
    case 2: exportGroup(); break;
    case 3: restoreGroups(); break;
    // Any other item returns before the upload source is reset.
    default: return;
  }
  libraryChanged();
}

void MacroPage::importGroup() {
  // Refused at the group limit before any dialog opens.
  if (m_ctx.library.groupCount >= kMaxGroups) {
    message(kManagerLimitMessage);
    return;
  }
  const QString file = chooseFile(FileDialogKind::Open);
  if (file.isEmpty()) return;
  show(tarvosk::importGroup(workspace(), std::filesystem::path(file.toStdString())));
}

void MacroPage::exportGroup() {
  // With no groups there is nothing to export.
  if (m_ctx.library.groupCount <= 0) {
    message(kManagerErrorMessage);
    return;
  }
  const QString file = chooseFile(FileDialogKind::Save);
  if (file.isEmpty()) return;
  show(tarvosk::exportGroup(workspace(), std::filesystem::path(file.toStdString())));
}

void MacroPage::restoreGroups() { show(tarvosk::restoreGroups(workspace())); }

bool MacroPage::recording() const { return m_capture->recording(); }

// Stopping ends the capture, clears the window's switch, writes the take and rebuilds the event
// list from its first line. Starting needs at least one macro, and a failed start changes nothing.
void MacroPage::toggleRecording() {
  if (recording()) {
    m_capture->stop();
    m_window.setRecording(false);
    // The take goes to the file at once rather than with the next write of the macro.
    writeCurrentMacro();
    m_selectedLine = 0;
    rebuildEventList();
    return;
  }
  if (m_ctx.macros.count <= 0) return;
  endListEdits();
  const int row = m_macroList ? m_macroList->currentRow() : m_ctx.currentMacro;
  m_capture->setLanguage(language());
  // With no row selected (-1), recording goes to the first macro.
  if (!m_capture->start(row < 0 ? 0 : row)) return;
  m_window.setRecording(true);
  if (shown()) {
    // The lists and repeat field are reset under m_filling, so repeatCountChanged ignores this "1"
    // and nothing reaches the manager.
    ++m_filling;
    m_eventList->clear();
    m_ledList->clear();
    m_repeatCount->setEnabled(true);
    m_repeatCount->setText(QStringLiteral("1"));
    --m_filling;
  }
  m_window.update();
}

}  // namespace tarvosk
