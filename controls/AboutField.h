#pragma once

#include "framework/FolderItem.h"
#include "framework/StyledField.h"

#include <functional>
#include <string>
#include <vector>

// A read-only, multi-line styled text field whose text comes from a small bracket mark-up:
// "[tags=content]" or "[tags|value=content]", the tags any of URL, C, S, P, B, U, I, H1, H2, H3,
// G, M, D. A click inside a link is offered to the window through LinkClicked; when the window
// does not take it, the link opens with the desktop. The window sees none of the field's text
// changes.
class AboutField : public fw::StyledField {
public:
    AboutField(fw::Window& window, std::string name);

    // Replaces the field's text by what the mark-up describes, and its links by the mark-up's.
    void MakeFrom(const std::string& markup);
    // MakeFrom with the whole file read as UTF-8; nothing changes when the file is not given or
    // does not exist.
    void ReadTextFile(const fw::FolderItemPtr& file);

    // The text of the link clicked and its URL; true when the window has dealt with the link.
    std::function<bool(const std::string& text, const std::string& url)> LinkClicked;

protected:
    bool Event_MouseDown(int x, int y) override;

    // Link k is the run LinkAtStyle[k] of the styled text, and leads to Link[k].
    std::vector<int> LinkAtStyle;
    std::vector<std::string> Link;

private:
    using fw::EditField::TextChange;

    void OpenLink(std::size_t k);
};
