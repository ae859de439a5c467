/*
 * Turns a CFileError into a Shift-JIS message and shows it with the error icon. Known cause codes
 * map to fixed texts, and any other code falls to the unexpected-error text.
 */
#include "content/ReportFileError.h"

#include "platform/FileError.h"
#include "platform/PathText.h"
#include "platform/Services.h"

CString FileErrorCauseText(int cause)
{
    switch (cause) {
    case CFileError::fileNotFound:
        return ToSjis("ファイルが見つかりません");
    case CFileError::badPath:
        return ToSjis("パスが間違っています");
    case CFileError::accessDenied:
        return ToSjis("アクセス禁止ファイルです");
    case CFileError::hardIO:
        return ToSjis("ハードウェアエラーです");
    case CFileError::diskFull:
        return ToSjis("ディスクが一杯です");
    default:
        return ToSjis("予測のできないエラーが発生しました");
    }
}

CString FileErrorMessage(const CFileError& error)
{
    // An empty name gives the no-name text with no ": " after it, so the cause follows it
    // directly.
    CString message
        = error.m_strFileName.empty() ? ToSjis("ファイル名なし") : PathForMessage(error.m_strFileName) + ": ";
    return message + FileErrorCauseText(error.m_cause);
}

void ReportFileError(const CFileError& error)
{
    ShowMessage(FileErrorMessage(error), MessageIcon::Error);
}
