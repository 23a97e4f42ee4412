#pragma once
// Horizontal alignment and vertical layout of text in an edit that aligns its text.

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };
