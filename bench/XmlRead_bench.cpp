// Reading an XML file costs time linear in its size whatever its shape: each shape at 10 MB
// against the same shape at 1 MB (a ratio near 10), and every 10 MB read or refused well within
// a second. Walking the children of a read document by index is linear too.
#include "framework/Xml.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace {

// Repeats piece between head and tail until the text reaches the size.
std::string Filled(std::size_t bytes, const std::string& head, const std::string& piece,
                   const std::string& tail) {
    std::string text = head;
    while (text.size() + tail.size() < bytes)
        text += piece;
    return text + tail;
}

std::string Favourite() {
    return "<sauvegarde nom=\"A &amp; B\"><source>47 104 111 109 101 </source><sourcename>home"
           "</sourcename><sourcepath>/home</sourcepath><target>47 116 </target><targetname>t"
           "</targetname><targetpath>/t</targetpath><autosyncmode>0</autosyncmode><everyhours>0"
           "</everyhours><everyday>0-0</everyday></sauvegarde>\n";
}

std::string Shape(int shape, std::size_t bytes) {
    switch (shape) {
    case 0: { // nested: refused
        std::string open = Filled(bytes / 2, "", "<a>", "");
        std::string close = Filled(bytes / 2, "", "</a>", "");
        return open + close;
    }
    case 1: // attributes of one tag: refused
        return Filled(bytes, "<a", " x=\"\"", "/>");
    case 2: // siblings
        return Filled(bytes, "<r>", "<b/>", "</r>");
    case 3: // favourites
        return Filled(bytes, "<Quillonbarrow-Favoris version=\"1\">\n", Favourite(),
                      "</Quillonbarrow-Favoris>");
    case 4: // entities in one text
        return Filled(bytes, "<a>", "&amp;", "</a>");
    default: // one long text
        return Filled(bytes, "<a>", "text ", "</a>");
    }
}

void ReadShape(benchmark::State& state) {
    const std::string text =
        Shape(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)) << 20);
    for (auto _ : state) {
        fw::XmlDocument doc;
        benchmark::DoNotOptimize(doc.LoadXml(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void WalkFavourites(benchmark::State& state) {
    const std::string text = Shape(3, static_cast<std::size_t>(state.range(0)) << 20);
    fw::XmlDocument doc;
    doc.LoadXml(text);
    for (auto _ : state) {
        const fw::XmlNode root = doc.DocumentElement();
        std::size_t values = 0;
        for (int i = 0; i < root.ChildCount(); ++i) {
            const fw::XmlNode favourite = root.Child(i);
            for (int j = 0; j < favourite.ChildCount(); ++j)
                values += favourite.Child(j).FirstChild().Value().size();
        }
        benchmark::DoNotOptimize(values);
    }
}

} // namespace

BENCHMARK(ReadShape)
    ->ArgNames({"shape", "MB"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 10}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WalkFavourites)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
