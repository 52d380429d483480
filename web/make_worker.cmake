# Writes the service worker (sw.js) for the site's files, named by their digest:
#   cmake -DSITE=folder -DTEMPLATE=sw.js.in -DFILES=a,b,... -P make_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(names "\"./\"") # the page itself, as the folder's address asks for it
foreach(file ${FILES})
    file(SHA256 "${SITE}/${file}" digest)
    string(APPEND digests "${file}:${digest};")
    string(APPEND names ", \"${file}\"")
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING "${all}" 0 16 VERSION)
set(FILES "${names}")
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
