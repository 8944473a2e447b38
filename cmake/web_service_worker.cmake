# Writes the page's service worker from its template: the list of every file
# of the site (but the worker itself) and a version made from their contents,
# so that every build with other files has a cache of its own.
#
#   cmake -DSITE=<site dir> -DTEMPLATE=<sw.js.in> -P web_service_worker.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js sw.js.tmp)
list(SORT files)
set(contents "")
set(ZOMMEL_SITE_FILES "'./'")
foreach(file ${files})
    file(SHA256 ${SITE}/${file} hash)
    string(APPEND contents "${file} ${hash}\n")
    string(APPEND ZOMMEL_SITE_FILES ", '${file}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 ZOMMEL_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js.tmp @ONLY)
file(COPY_FILE ${SITE}/sw.js.tmp ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.tmp)
