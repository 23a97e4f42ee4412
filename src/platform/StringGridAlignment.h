#pragma once
// Horizontal alignment and vertical layout of text in a control: grid cells, and any edit
// that aligns its text. One definition for the whole window layer.

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };
