#!/usr/bin/env bash
# Packs the Windows edition into dist/zelvik-windows-x64.zip: zelvik.exe, Data\ with the question
# pool and the pictures (no option file, no reports), a short read-me in Shift-JIS with CR LF, and
# the licences (LICENSE for the code, LICENSE-DATA for the questions and pictures).
# The program must need nothing but the system's DLLs: its imports are checked before packing. The
# archive's names are stored as UTF-8 with the language-encoding flag, which Windows' own
# extraction reads, so the Japanese read-me keeps its name.
#
# Usage: scripts/package-windows.sh [--exe zelvik.exe] [--out folder]
# Without --exe it first builds the edition with scripts/build-windows.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe=""
out="$root/dist"
while (($#)); do
    case "$1" in
    --exe) exe="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "usage: $0 [--exe zelvik.exe] [--out folder]" >&2; exit 2 ;;
    esac
done
if [[ -z "$exe" ]]; then
    "$root/scripts/build-windows.sh"
    exe="${WINDOWS_BUILD_DIR:-$root/build-windows}/shell/win32/zelvik.exe"
fi
[[ -f "$exe" ]] || { echo "no program: $exe" >&2; exit 1; }

# Every DLL the program loads must come with Windows itself.
system_dlls='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|winspool\.drv|ole32|oleaut32|advapi32|msvcrt|ucrtbase|api-ms-win-crt-[a-z0-9-]+|bcrypt|ws2_32)(\.dll)?$'
imports="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')"
[[ -n "$imports" ]] || { echo "cannot read the imports of $exe" >&2; exit 1; }
foreign=""
while IFS= read -r dll; do
    if ! [[ "${dll,,}" =~ $system_dlls ]]; then
        foreign+=" $dll"
    fi
done <<<"$imports"
if [[ -n "$foreign" ]]; then
    echo "zelvik.exe needs DLLs that Windows does not have:$foreign" >&2
    exit 1
fi

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/Data/question" "$stage/Data/picture"
cp "$exe" "$stage/zelvik.exe"
for n in $(seq 1 155); do
    cp "$root/Data/question/$n.txt" "$stage/Data/question/"
done
for n in 0 1 2 3; do
    cp "$root/Data/picture/$n.bmp" "$stage/Data/picture/"
done

readme="はじめにお読みください.txt"
uconv -f UTF-8 -t windows-31j --callback stop <<'TEXT' | sed 's/$/\r/' >"$stage/$readme"
カナリエ (心理テスト) Windows 版 1.50

■ 遊び方
このフォルダをどこか書き込みのできる場所に置き、zelvik.exe をダブルクリックしてください。
「スタート」を押すと質問が始まります。答えを選んで「▼次の質問へ」を押し、
最後の質問で「結果を表示する」を押すと、診断結果がメモ帳で開きます。
マウスのほか、Enter・スペース・↑・↓ キーでも遊べます。

■ 設定
メニューの「編集」→「オプション」で、問題数 (1 から 25) と結果の表示方法
(メモ帳・ブラウザ・印刷) を選べます。設定は Data\question\option.dds に保存されます。

■ ファイル
zelvik.exe            ゲーム本体
Data\question\        質問ファイル (1.txt から 155.txt)
Data\picture\         背景の絵
結果を表示すると Data\temp.txt (と Data\temp.html) が作られ、ゲームの終了時に消えます。

■ 動作環境
Windows 10 以降 (64 ビット)。インストールは不要です。
フォルダごと削除すればアンインストールできます。
TEXT

mkdir -p "$out"
zip_path="$(cd "$out" && pwd)/zelvik-windows-x64.zip"
rm -f "$zip_path"
cp "$root/LICENSE" "$root/LICENSE-DATA" "$stage/"
(cd "$stage" && LC_ALL=C.UTF-8 zip -q -X -r -UN=UTF8 "$zip_path" zelvik.exe "$readme" LICENSE LICENSE-DATA Data)
echo "$zip_path"
