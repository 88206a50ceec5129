# Writes the GResource description: every file of the built UI under /tomril/arayuz, and the gateway
# contract as /tomril/ag-adresleri.json; all compressed.
file(GLOB_RECURSE dosyalar RELATIVE ${CIKTI} ${CIKTI}/*)
list(SORT dosyalar)
set(xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"/tomril\">\n")
foreach(d IN LISTS dosyalar)
  string(APPEND xml "    <file compressed=\"true\" alias=\"arayuz/${d}\">${CIKTI}/${d}</file>\n")
endforeach()
string(APPEND xml "    <file compressed=\"true\" alias=\"ag-adresleri.json\">${SOZLESME}</file>\n")
string(APPEND xml "  </gresource>\n</gresources>\n")
file(WRITE ${XML} "${xml}")
