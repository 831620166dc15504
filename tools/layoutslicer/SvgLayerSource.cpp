/*
 * Turns a layout drawing into an edited tinyxml2 document and a list of layers to render. Load
 * parses the file, then one Expander walks the tree in fixed passes. The passes inline includes or
 * turn them into picture definitions, gather class rules from every <style>, translate texts and
 * wrap them into tspans measured by the TextWrapper, and finally find layer, button and frame-set
 * marks, giving each sliced element a generated fen-layer id. The Expander shares the document,
 * the wrapper and the error list with Load, and its frame-set and animation lists are moved out
 * afterwards. The edited tree is printed back to a string for the renderer.
 */
#include "tools/layoutslicer/SvgLayerSource.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "tools/layoutslicer/TextWrapper.h"
#include "tools/layoutslicer/Translation.h"

namespace Fen {

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

// Strips spaces, tabs and line ends from both ends; an all-blank string gives "".
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Keeps the trailing slash, so "a/b/c.svg" gives "a/b/" and a bare "c.svg" gives "", ready to have
// a file name appended.
std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Class rules of the style sheets: ".name { prop: value; ... }" (simple class selectors,
// several separated by commas); anything else is left to the renderer alone.
class ClassRules {
public:
    // Each rule runs from just after the previous '}' to the next '}', so ".a, .b { fill: red }"
    // stores fill=red under both a and b. A selector such as "text.a", ".a:hover" or ".a .b" is
    // skipped. A class that comes again merges its declarations, and later values win.
    void Add(const std::string& css) {
        size_t pos = 0;
        while (pos < css.size()) {
            size_t open = css.find('{', pos);
            if (open == std::string::npos) break;
            size_t close = css.find('}', open);
            if (close == std::string::npos) break;
            std::string selectors = css.substr(pos, open - pos);
            std::string body = css.substr(open + 1, close - open - 1);
            std::stringstream list(selectors);
            std::string sel;
            while (std::getline(list, sel, ',')) {
                sel = Trim(sel);
                if (sel.size() > 1 && sel[0] == '.' &&
                    sel.find_first_of(" .:#>[", 1) == std::string::npos)
                    ParseBody(body, mRules[sel.substr(1)]);
            }
            pos = close + 1;
        }
    }
    // Splits on ';' and on the first ':' of each declaration, trimming both sides; a later
    // declaration of the same property overwrites an earlier one, and pieces without a colon are
    // ignored.
    static void ParseBody(const std::string& body, std::map<std::string, std::string>& out) {
        std::stringstream decls(body);
        std::string decl;
        while (std::getline(decls, decl, ';')) {
            size_t colon = decl.find(':');
            if (colon == std::string::npos) continue;
            out[Trim(decl.substr(0, colon))] = Trim(decl.substr(colon + 1));
        }
    }
    // The property as the element itself sets it: attribute, then style, then its classes
    // (the later class wins); "" when none does.
    std::string Own(const XMLElement* e, const std::string& prop) const {
        if (const char* a = e->Attribute(prop.c_str())) return a;
        if (const char* style = e->Attribute("style")) {
            std::map<std::string, std::string> decls;
            ParseBody(style, decls);
            auto it = decls.find(prop);
            if (it != decls.end()) return it->second;
        }
        // Classes are taken in the order written in the attribute, not the order of the sheet:
        // with class="a b" and both rules setting fill, b's value is returned.
        std::string found;
        if (const char* cls = e->Attribute("class")) {
            std::stringstream names(cls);
            std::string name;
            while (names >> name) {
                auto r = mRules.find(name);
                if (r == mRules.end()) continue;
                auto it = r->second.find(prop);
                if (it != r->second.end()) found = it->second;
            }
        }
        return found;
    }
    // Walks from the element up through its element ancestors and returns the first value that is
    // set and not "inherit"; the walk ends above the root because the document node there is no
    // element.
    std::string Inherited(const XMLElement* e, const std::string& prop) const {
        for (; e; e = e->Parent() ? e->Parent()->ToElement() : nullptr) {
            std::string v = Own(e, prop);
            if (!v.empty() && v != "inherit") return v;
        }
        return "";
    }

private:
    std::map<std::string, std::map<std::string, std::string>> mRules;
};

// Reads the font as it is inherited down the tree. Only the first family of a list is kept,
// unquoted: "'Open Sans', sans-serif" gives Open Sans. The size goes through atof, so "14px" gives
// 14. "bold" or "bolder" become 700, a numeric weight is taken as written, any other weight keeps
// the FontChoice default, and mItalic is true only for "italic".
FontChoice ResolveFont(const XMLElement* e, const ClassRules& rules) {
    FontChoice f;
    std::string family = rules.Inherited(e, "font-family");
    if (!family.empty()) {
        family = Trim(family.substr(0, family.find(',')));
        if (family.size() >= 2 && (family[0] == '\'' || family[0] == '"'))
            family = family.substr(1, family.size() - 2);
        f.mFamily = family;
    }
    std::string size = rules.Inherited(e, "font-size");
    if (!size.empty()) f.mSize = std::atof(size.c_str());
    std::string weight = rules.Inherited(e, "font-weight");
    if (weight == "bold" || weight == "bolder") f.mWeight = 700;
    else if (!weight.empty() && std::isdigit((unsigned char)weight[0])) f.mWeight = std::atoi(weight.c_str());
    f.mItalic = rules.Inherited(e, "font-style") == "italic";
    return f;
}

// Concatenates the text nodes of the whole subtree in document order, so tspans are flattened and
// comments are dropped.
std::string AllText(const XMLElement* e) {
    std::string text;
    for (const XMLNode* n = e->FirstChild(); n; n = n->NextSibling()) {
        if (n->ToText()) text += n->Value();
        else if (n->ToElement()) text += AllText(n->ToElement());
    }
    return text;
}

// Removes ids from an element and all its descendants; used on clones so that a lookup by id still
// finds only the original.
void StripIds(XMLElement* e) {
    e->DeleteAttribute("id");
    for (XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) StripIds(c);
}

class Expander {
public:
    // The drawing's own normalised path is recorded first, so an include naming the drawing itself
    // is simply removed; paths are compared after lexical normalisation only.
    Expander(XMLDocument& doc, const std::string& path, TextWrapper& wrapper,
             std::vector<std::string>& errors)
        : mDoc(doc), mWrapper(wrapper), mErrors(errors) {
        mIncluded.insert(std::filesystem::path(path).lexically_normal().string());
    }

    // Includes are read relative to the file that names them, and each file only once (the
    // shared pieces of included sheets would otherwise come twice, with their ids).
    void ExpandIncludes(XMLElement* parent, const std::string& folder, int level) {
        for (XMLElement* e = parent->FirstChildElement(); e;) {
            std::string from = folder;
            // Copies from an included file carry that file's folder; the mark is consumed here, so
            // it never reaches the printed document.
            if (const char* f = e->Attribute("data-included-from")) {
                from = f;
                e->DeleteAttribute("data-included-from");
            }
            // Taken before the include is replaced; after an expansion it is read again, so the
            // loop walks into the freshly inserted copies and expands their own includes.
            XMLElement* next = e->NextSiblingElement();
            if (std::strcmp(e->Name(), "include") != 0) {
                ExpandIncludes(e, from, level);
                e = next;
                continue;
            }
            const char* href = e->Attribute("href");
            std::string path = from + (href ? href : "");
            XMLDocument other;
            // A missing href, more than eight levels of picture includes, an unreadable file or a
            // file without a root element is reported, and the include element is still deleted.
            if (!href || level > 8 || other.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS ||
                !other.RootElement()) {
                mErrors.push_back("can't include \"" + path + "\"");
            } else if (mIncluded.insert(std::filesystem::path(path).lexically_normal().string()).second) {
                bool pictures = e->Attribute("data-pictures") != nullptr;
                XMLElement* defs = pictures ? mDoc.NewElement("defs") : nullptr;
                XMLNode* anchor = e;
                // Copies go one after another behind the include element, keeping the included
                // file's child order; text and comment nodes come along, but only elements get the
                // folder mark.
                for (const XMLNode* n = other.RootElement()->FirstChild(); n; n = n->NextSibling()) {
                    XMLNode* copy = n->DeepClone(&mDoc);
                    if (defs) {
                        defs->InsertEndChild(copy);
                    } else {
                        // The copies are expanded where they now stand, with their own folder.
                        if (copy->ToElement()) copy->ToElement()->SetAttribute("data-included-from", FolderOf(path).c_str());
                        parent->InsertAfterChild(anchor, copy);
                        anchor = copy;
                    }
                }
                // The picture definitions are expanded at once with the included file's folder and
                // one level deeper, then turned into pictures before any later pass sees their
                // layer marks.
                if (defs) {
                    parent->InsertAfterChild(e, defs);
                    ExpandIncludes(defs, FolderOf(path), level + 1);
                    MakePictures(defs, "");
                }
                next = e->NextSiblingElement();
            }
            // The include element always goes, whether it was expanded, dropped as a repeat or
            // reported.
            parent->DeleteChild(e);
            e = next;
        }
    }

    // A sheet included for its pictures (data-pictures): nothing of it is drawn or sliced; every
    // layer or frame set becomes a symbol with the id "pic." + its name, "/" written as "."
    // ("pic.images.items.soda_can"), its box's top-left corner at 0,0, for <use>. A frame set
    // shows its drawing as it stands before the frame marks are applied.
    void MakePictures(XMLElement* e, const std::string& prefix) {
        // Names come from data-layer, else data-anim, else data-button, behind the folder prefixes
        // collected on the way down. The element's transform is replaced by the shift that moves
        // its first data-box descendant to 0,0: a box at x=40, y=-10 gives
        // translate(-40.000000,10.000000). With no box, or a box at 0,0, any transform is removed.
        for (XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            std::string folder = prefix + (c->Attribute("data-folder") ? c->Attribute("data-folder") : "");
            const char* name = c->Attribute("data-layer");
            if (!name) name = c->Attribute("data-anim");
            if (!name) name = c->Attribute("data-button");
            if (name) {
                std::string id = "pic." + folder + name;
                std::replace(id.begin(), id.end(), '/', '.');
                c->SetAttribute("id", id.c_str());
                XMLElement* box = FindBox(c);
                double bx = box ? box->DoubleAttribute("x", 0) : 0, by = box ? box->DoubleAttribute("y", 0) : 0;
                if (bx != 0 || by != 0)
                    c->SetAttribute("transform", ("translate(" + std::to_string(-bx) + "," + std::to_string(-by) + ")").c_str());
                else
                    c->DeleteAttribute("transform");
            }
            // Every mark is removed, whether the element was named or not, so FindLayers later
            // finds no layer, button or frame set inside the definitions and slices nothing from
            // them.
            for (const char* mark : {"data-layer", "data-button", "data-anim", "data-frames", "data-folder"})
                c->DeleteAttribute(mark);
            MakePictures(c, folder);
        }
    }

    // Gathers the text of every <style> in the expanded tree, included sheets too, into the rules
    // that ResolveFont reads.
    void CollectStyles(const XMLElement* e) {
        if (std::strcmp(e->Name(), "style") == 0) mRules.Add(AllText(e));
        for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            CollectStyles(c);
    }

    // Puts the translation's words into every <text> that has an entry; a changed one is
    // marked data-translated so that its layer is known to differ.
    void Translate(XMLElement* e, const Translation& translation, std::vector<std::string>& missing) {
        // Children are handled first. The look-up key is the element's flattened, normalised text,
        // and a text whose key has no words is left alone without being listed as missing.
        for (XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            Translate(c, translation, missing);
        if (std::strcmp(e->Name(), "text") != 0) return;
        std::string english = Translation::Normalize(AllText(e));
        if (!Translation::HasWords(english)) return;
        const TranslatedText* entry = translation.Find(english);
        if (!entry) {
            missing.push_back(english);
            return;
        }
        // An entry that reads the same and sets no font size changes nothing, so the text is not
        // marked and its layer is not flagged as translated.
        if (entry->mText == english && entry->mFontSize <= 0) return;
        e->DeleteChildren();
        e->InsertEndChild(mDoc.NewText(entry->mText.c_str()));
        // The new size is appended after any size already in the style, so by ParseBody's
        // later-wins rule a style of "fill:red" becomes "fill:red;font-size:16px" and that size is
        // what ResolveFont then reads.
        if (entry->mFontSize > 0) {
            // The style wins over the attribute, in the renderer as in ResolveFont.
            e->DeleteAttribute("font-size");
            std::string style = e->Attribute("style") ? e->Attribute("style") : "";
            if (!style.empty() && style.back() != ';') style += ';';
            char size[32];
            std::snprintf(size, sizeof size, "font-size:%gpx", entry->mFontSize);
            e->SetAttribute("style", (style + size).c_str());
        }
        e->SetAttribute("data-translated", "");
    }

    void WrapTexts(XMLElement* e) {
        for (XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) WrapTexts(c);
        // Runs after translation, so the translated words and sizes are the ones that get wrapped.
        if (std::strcmp(e->Name(), "text") != 0 || !e->Attribute("data-wrap")) return;
        double width = e->DoubleAttribute("data-wrap");
        FontChoice font = ResolveFont(e, mRules);
        // Without data-leading the line distance is 1.25 times the font size: 20 px for a 16 px
        // font.
        double leading = e->DoubleAttribute("data-leading", font.mSize * 1.25);
        double gap = e->DoubleAttribute("data-gap", 0);
        const char* x = e->Attribute("x");
        std::string text = AllText(e);
        // Measure returns -1 when no face was found; then no candidate is ever wider than the
        // width, so each paragraph stays on one line.
        if (mWrapper.Measure(font, "x") < 0)
            mErrors.push_back("no font file for family \"" + font.mFamily + "\"");
        // The original children, tspans included, are replaced; only the flattened text survives.
        e->DeleteChildren();
        std::stringstream paragraphs(text);
        std::string paragraph;
        double dy = 0;
        bool first = true;
        // Every line after the very first adds the leading, and every paragraph after the first
        // adds the gap before that. An empty line emits nothing but keeps its distance for the
        // next span: with leading 20 and gap 8, "A||B" puts B at dy 56 below A.
        while (std::getline(paragraphs, paragraph, '|')) {
            std::vector<std::string> lines = mWrapper.Wrap(font, paragraph, width);
            if (lines.empty()) lines.push_back("");
            if (!first) dy += gap;
            for (const std::string& line : lines) {
                if (!first) dy += leading;
                first = false;
                if (line.empty()) continue;
                XMLElement* span = mDoc.NewElement("tspan");
                // Each line restarts at the text's own x (0 when it has none) and moves down by dy
                // relative to the previous line, rounded to hundredths.
                span->SetAttribute("x", x ? x : "0");
                span->SetAttribute("dy", (std::to_string(int(dy * 100 + 0.5) / 100.0)).c_str());
                span->InsertEndChild(mDoc.NewText(line.c_str()));
                e->InsertEndChild(span);
                dy = 0;
            }
        }
    }

    // Folder prefixes accumulate from data-folder on every ancestor. insideLayer only produces
    // errors; the search goes on inside layers, so nested marks are still listed.
    void FindLayers(XMLElement* e, const std::string& prefix, bool insideLayer,
                    std::vector<LayerSpec>& layers) {
        for (XMLElement* c = e->FirstChildElement(); c;) {
            // Taken before anything is inserted: the button's active copy and a frame set's extra
            // frames are placed right after c, so this walk skips them and they are not sliced a
            // second time.
            XMLElement* next = c->NextSiblingElement();
            std::string folder = prefix + (c->Attribute("data-folder") ? c->Attribute("data-folder") : "");
            const char* layer = c->Attribute("data-layer");
            const char* button = c->Attribute("data-button");
            if (c->Attribute("data-frames")) {
                if (insideLayer) mErrors.push_back("a frame set lies inside a layer");
                // The inside is searched first with insideLayer set, so any layer within the set
                // is reported; then the set's frames are added.
                FindLayers(c, folder, true, layers);
                AddFrameSet(e, c, folder, layers);
            } else if (layer || button) {
                std::string name = folder + (layer ? layer : button);
                if (insideLayer) mErrors.push_back("layer \"" + name + "\" lies inside another layer");
                int depth = c->IntAttribute("data-depth", 0);
                const char* crop = c->Attribute("data-crop");
                // Any data-crop other than "bounds" or "box", or none at all, leaves both the
                // bounds flag and the box id empty, so the layer is cut to its visible pixels.
                bool bounds = crop && std::strcmp(crop, "bounds") == 0;
                std::string box = bounds ? "" : BoxOf(c, crop, name);
                if (button) {
                    // The box id was set on the original before cloning and is stripped from the
                    // clone, so both button layers are cut to the original's box. The clone keeps
                    // the original's attributes and parent, and the added class "ac" is what lets
                    // the style sheet draw it differently.
                    XMLElement* active = c->DeepClone(&mDoc)->ToElement();
                    StripIds(active);
                    std::string cls = c->Attribute("class") ? c->Attribute("class") : "";
                    active->SetAttribute("class", (cls.empty() ? "ac" : cls + " ac").c_str());
                    e->InsertAfterChild(c, active);
                    Add(c, name + "_in", depth, bounds, layers);
                    Add(active, name + "_ac", depth, bounds, layers);
                    // The _in layer sits one place before the _ac layer just added.
                    if (!box.empty()) layers[layers.size() - 2].mBoxId = layers.back().mBoxId = box;
                } else {
                    Add(c, name, depth, bounds, layers);
                    layers.back().mBoxId = box;
                }
                FindLayers(c, folder, true, layers);
            } else {
                FindLayers(c, folder, insideLayer, layers);
            }
            c = next;
        }
    }

    // Public so Load can move them out after FindLayers; the layer indices in them refer to the
    // list passed to FindLayers.
    std::vector<FrameSetSpec> mSets;
    std::vector<AnimSection> mAnims;

private:
    // The id of the element's data-box descendant for data-crop="box" ("" for other crops).
    std::string BoxOf(XMLElement* e, const char* crop, const std::string& name) {
        // Takes the first data-box descendant in depth-first order and overwrites its id; the
        // counter is shared with frame sets, so every generated box id is distinct within one
        // Load.
        if (!crop || std::strcmp(crop, "box") != 0) return "";
        XMLElement* box = FindBox(e);
        if (!box) {
            mErrors.push_back("layer \"" + name + "\" is cut to its box but has no data-box");
            return "";
        }
        std::string id = "fen-box-" + std::to_string(mBoxes++);
        box->SetAttribute("id", id.c_str());
        return id;
    }

    // True when the element or any descendant was marked by Translate.
    static bool HasTranslated(const XMLElement* e) {
        if (e->Attribute("data-translated")) return true;
        for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            if (HasTranslated(c)) return true;
        return false;
    }

    // Depth-first in document order; the element itself is not tested.
    static XMLElement* FindBox(XMLElement* e) {
        for (XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (c->Attribute("data-box")) return c;
            if (XMLElement* inner = FindBox(c)) return inner;
        }
        return nullptr;
    }

    static std::string Attr(const XMLElement* e, const char* name, const std::string& fallback) {
        const char* v = e->Attribute(name);
        return v ? v : fallback;
    }

    // Checks every "data-f-" mark below the element before frames are made of it.
    void CheckMarks(const XMLElement* e, const std::string& set, int frames) {
        // Each data-f- attribute on the element and its descendants is run through FrameValue for
        // frame 0 with the set's frame count; a failure is only reported, and the frames are still
        // built.
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            std::string value;
            if (std::strncmp(a->Name(), "data-f-", 7) == 0 && !FrameValue(a->Value(), 0, frames, value))
                mErrors.push_back("frame set \"" + set + "\": can't read " + a->Name() + "=\"" + a->Value() + "\"");
        }
        for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            CheckMarks(c, set, frames);
    }

    void AddFrameSet(XMLElement* parent, XMLElement* e, const std::string& folder,
                     std::vector<LayerSpec>& layers) {
        int frames = e->IntAttribute("data-frames", 0);
        const char* anim = e->Attribute("data-anim");
        const char* layer = e->Attribute("data-layer");
        std::string set = folder + (anim ? anim : layer ? layer : "");
        // !anim == !layer holds when both or neither are given, so exactly one of them is needed;
        // otherwise no frames are made.
        if (frames < 1 || frames > 999 || (!anim == !layer)) {
            mErrors.push_back("frame set \"" + set + "\" needs data-frames and one of data-anim, data-layer");
            return;
        }
        CheckMarks(e, set, frames);
        int start = e->IntAttribute("data-start", 0), step = e->IntAttribute("data-step", 1);
        std::string mask, prefix;
        FrameSetSpec frameSet;
        if (anim) {
            std::string base = set.substr(set.find_last_of('/') + 1);
            std::string section = Attr(e, "data-section", "");
            mask = Attr(e, "data-mask", base + "_??");
            if (section.empty()) mErrors.push_back("animation \"" + set + "\" has no data-section");
            prefix = set + "/" + section + "/";
            AnimSection a;
            a.mFile = set + ".anm";
            a.mSection = section;
            if (const char* hit = e->Attribute("data-hit-rect")) a.mKeys.emplace_back("hit_rect", hit);
            a.mKeys.emplace_back("frame_start", std::to_string(start));
            a.mKeys.emplace_back("frame_step", std::to_string(step));
            a.mKeys.emplace_back("frame_count", std::to_string(frames));
            a.mKeys.emplace_back("mask", mask);
            a.mKeys.emplace_back("velocity", Attr(e, "data-velocity", "1"));
            a.mKeys.emplace_back("loop", Attr(e, "data-loop", "1"));
            a.mKeys.emplace_back("ping_pong", Attr(e, "data-pingpong", "0"));
            a.mKeys.emplace_back("frame_delay", Attr(e, "data-delay", "0.1"));
            // A repeated file and section is reported, but the section is still added.
            for (const AnimSection& other : mAnims)
                if (other.mFile == a.mFile && other.mSection == a.mSection)
                    mErrors.push_back("animation \"" + set + "\" has the section \"" + section + "\" twice");
            frameSet.mAnim = int(mAnims.size());
            mAnims.push_back(a);
        } else {
            // A plain sequence uses its full name as the mask and no prefix, and its mAnim stays
            // -1.
            mask = set;
            if (mask.empty() || mask.back() != '?')
                mErrors.push_back("frame sequence \"" + set + "\" must end in \"?\" marks");
        }
        // The frames are copies of the untouched drawing, placed after it.
        std::vector<XMLElement*> copies = {e};
        // Clones are made before any frame marks are applied, and each goes after the previous
        // one, so drawing order follows frame order; the original element is frame 0.
        for (int i = 1; i < frames; ++i) {
            XMLElement* copy = e->DeepClone(&mDoc)->ToElement();
            StripIds(copy);
            parent->InsertAfterChild(copies.back(), copy);
            copies.push_back(copy);
        }
        int depth = e->IntAttribute("data-depth", 0);
        for (int i = 0; i < frames; ++i) {
            ApplyFrameMarks(copies[size_t(i)], i, frames);
            // Frame i gets the number start + i*step: start 2 and step 3 give 2, 5, 8.
            std::string name = prefix + FrameName(mask, start + i * step);
            // The index is recorded before Add pushes the layer, so it equals that layer's
            // position.
            frameSet.mLayers.push_back(layers.size());
            if (frameSet.mAnim >= 0) mAnims[size_t(frameSet.mAnim)].mLayers.push_back(layers.size());
            Add(copies[size_t(i)], name, depth, false, layers);
            XMLElement* box = FindBox(copies[size_t(i)]);
            // Each frame is cut to its own data-box when it has one and otherwise to its geometry,
            // whatever data-crop says.
            if (box) {
                std::string id = "fen-box-" + std::to_string(mBoxes++);
                box->SetAttribute("id", id.c_str());
                layers.back().mBoxId = id;
            } else {
                layers.back().mBoundsCrop = true;
            }
            layers.back().mFrameSet = int(mSets.size());
        }
        mSets.push_back(frameSet);
    }

    void Add(XMLElement* e, const std::string& name, int depth, bool bounds,
             std::vector<LayerSpec>& layers) {
        // A repeated name is reported, but the layer is still added, so every marked element gets
        // an id.
        if (!mNames.insert(name).second) mErrors.push_back("layer \"" + name + "\" is named twice");
        // A name may end in "/": the picture of a group itself ("primary/" beside
        // "primary/goal"), written as ".png" inside the group's folder.
        if (name.empty() || name == "/" || name.find(' ') != std::string::npos ||
            name.find('=') != std::string::npos || name.find("//") != std::string::npos)
            mErrors.push_back("layer name \"" + name + "\" is not usable as a file name");
        // The id is the layer's index in the list and overwrites any id the element had, so it is
        // unique within one Load.
        std::string id = "fen-layer-" + std::to_string(layers.size());
        e->SetAttribute("id", id.c_str());
        LayerSpec layer;
        // Checked after Translate has run, so a layer holding any translated text is flagged.
        layer.mTranslated = HasTranslated(e);
        layer.mName = name;
        layer.mElementId = id;
        layer.mDepth = depth;
        layer.mBoundsCrop = bounds;
        layers.push_back(layer);
    }

    XMLDocument& mDoc;
    std::set<std::string> mIncluded;
    TextWrapper& mWrapper;
    std::vector<std::string>& mErrors;
    ClassRules mRules;
    std::set<std::string> mNames;
    int mBoxes = 0;
};

} // namespace

// Every output is reset first, so a failed Load leaves no layers from an earlier one.
bool SvgLayerSource::Load(const std::string& path, TextWrapper& wrapper, const Translation* translation) {
    mLayers.clear();
    mErrors.clear();
    mUntranslated.clear();
    XMLDocument doc;
    // Without a readable root there is nothing to expand; ErrorStr carries tinyxml2's reason.
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) {
        mErrors.push_back(std::string("can't read the drawing: ") + doc.ErrorStr());
        return false;
    }
    XMLElement* root = doc.RootElement();
    // A missing size attribute falls back to 1024 by 768.
    mWidth = root->IntAttribute("width", 1024);
    mHeight = root->IntAttribute("height", 768);
    Expander expander(doc, path, wrapper, mErrors);
    // The order matters. Includes come first, so their styles and texts take part in every later
    // pass. Style rules come before wrapping, which needs them for fonts. Translation comes before
    // wrapping, so translated words and sizes are broken into lines. Layers come last, so each
    // LayerSpec sees the final tree and its translated marks.
    expander.ExpandIncludes(root, FolderOf(path), 0);
    expander.CollectStyles(root);
    if (translation) expander.Translate(root, *translation, mUntranslated);
    expander.WrapTexts(root);
    expander.FindLayers(root, "", false, mLayers);
    mFrameSets = std::move(expander.mSets);
    mAnimations = std::move(expander.mAnims);
    tinyxml2::XMLPrinter printer;
    // The printed document holds the generated ids, wrapped texts and frame copies that the
    // renderer looks up.
    doc.Print(&printer);
    mDocument = printer.CStr();
    // Layers are filled even when errors were found; only the result tells whether any error was
    // recorded.
    return mErrors.empty();
}

} // namespace Fen
