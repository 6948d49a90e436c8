#pragma once

// What the pupil reads of a print, the same in every face: the title of every box and the
// sentence of each notice (core/print/printhost.h says when each is told).
namespace PrintWords {
constexpr const char *Title = "印刷";
constexpr const char *Failed = "印刷できませんでした。";
constexpr const char *Held = "プリンターが停止しています。印刷は再開後に行われます。";
constexpr const char *Done = "印刷が終わりました。";
constexpr const char *Busy = "前の印刷を処理しています";
constexpr const char *NoPrinter = "プリンターが見つかりません。PDFファイルとして保存しますか？";
constexpr const char *Unreachable = "プリンターに接続できません。PDFファイルとして保存しますか？";
} // namespace PrintWords
