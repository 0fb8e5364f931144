<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>Open archive</source>
        <translation>打开归档</translation>
    </message>
    <message>
        <source>The list of files in %1 is encrypted.</source>
        <translation>%1 的文件列表已加密。</translation>
    </message>
    <message>
        <source>%1 holds encrypted files.</source>
        <translation>%1 包含加密的文件。</translation>
    </message>
    <message>
        <source>That password was wrong.</source>
        <translation>密码错误。</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>密码：</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>文件已存在</translation>
    </message>
    <message>
        <source>%1 is already there:
%2

Replace it with the archive's entry?</source>
        <translation>%1 已存在：
%2

用归档中的条目替换它吗？</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>替换(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>跳过(&amp;S)</translation>
    </message>
    <message>
        <source>Keep &amp;both (rename)</source>
        <translation>保留两者（重命名）(&amp;B)</translation>
    </message>
    <message>
        <source>Do this for &amp;all remaining files</source>
        <translation>对其余所有文件执行此操作(&amp;A)</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>New name:</source>
        <translation>新名称：</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation><numerusform>以及另外 %n 个</numerusform></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete these entries from the archive? This cannot be undone.</source>
        <translation>从归档中删除这些条目吗？此操作无法撤销。</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>删除(&amp;D)</translation>
    </message>
    <message>
        <source>Add to the archive</source>
        <translation>添加到归档</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Add these to %1?</source>
        <translation>将这些添加到 %1 吗？</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>添加(&amp;A)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>%1 is still running. Stop it and close the window?</source>
        <translation>%1 仍在运行。停止它并关闭窗口吗？</translation>
    </message>
    <message>
        <source>&amp;Stop and close</source>
        <translation>停止并关闭(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Keep running</source>
        <translation>继续运行(&amp;K)</translation>
    </message>
    <message>
        <source>Damaged archive</source>
        <translation>归档已损坏</translation>
    </message>
    <message>
        <source>&amp;Extract the sound entries</source>
        <translation>解压完好的条目(&amp;E)</translation>
    </message>
    <message>
        <source>File changed</source>
        <translation>文件已更改</translation>
    </message>
    <message>
        <source>%1 was changed. Put the changed file back into %2?</source>
        <translation>%1 已更改。将更改后的文件放回 %2 吗？</translation>
    </message>
    <message>
        <source>&amp;Update the archive</source>
        <translation>更新归档(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Leave it</source>
        <translation>保持不变(&amp;L)</translation>
    </message>
</context>
<context>
    <name>gui</name>
    <message>
        <source>1 file</source>
        <translation>1 个文件</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 个文件</translation>
    </message>
    <message>
        <source>1 folder</source>
        <translation>1 个文件夹</translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation>%1 个文件夹</translation>
    </message>
    <message>
        <source>1 symbolic link</source>
        <translation>1 个符号链接</translation>
    </message>
    <message>
        <source>%1 symbolic links</source>
        <translation>%1 个符号链接</translation>
    </message>
    <message>
        <source>, %1, packed %2</source>
        <translation>，%1，压缩后 %2</translation>
    </message>
    <message>
        <source>, encrypted</source>
        <translation>，已加密</translation>
    </message>
    <message>
        <source>, names in %1</source>
        <translation>，文件名编码 %1</translation>
    </message>
    <message>
        <source>%1 was stopped.</source>
        <translation>%1 已停止。</translation>
    </message>
    <message>
        <source>%1 failed.</source>
        <translation>%1 失败。</translation>
    </message>
    <message>
        <source>Archives (%1)</source>
        <translation>归档 (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Cannot make a temporary folder in %1</source>
        <translation>无法在 %1 中创建临时文件夹</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1：%2。</translation>
    </message>
</context>
<context>
    <name>gui::CatalogueModel</name>
    <message>
        <source>Encrypted</source>
        <translation>已加密</translation>
    </message>
    <message>
        <source>%1, a symbolic link to %2</source>
        <translation>%1，指向 %2 的符号链接</translation>
    </message>
    <message>
        <source>Not encrypted</source>
        <translation>未加密</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Packed</source>
        <translation>压缩后</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>Link to</source>
        <translation>链接到</translation>
    </message>
</context>
<context>
    <name>gui::CompressDialog</name>
    <message>
        <source>&amp;Solid</source>
        <translation>固实压缩(&amp;S)</translation>
    </message>
    <message>
        <source>Encrypt file &amp;names</source>
        <translation>加密文件名(&amp;N)</translation>
    </message>
    <message>
        <source>Compress</source>
        <translation>压缩</translation>
    </message>
    <message>
        <source>Add &amp;files…</source>
        <translation>添加文件(&amp;F)…</translation>
    </message>
    <message>
        <source>Add f&amp;older…</source>
        <translation>添加文件夹(&amp;O)…</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>移除(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>浏览(&amp;B)…</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>仅存储</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>最快</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>快速</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Ultra</source>
        <translation>极限</translation>
    </message>
    <message>
        <source> MiB</source>
        <translation> MiB</translation>
    </message>
    <message>
        <source>One file</source>
        <translation>单个文件</translation>
    </message>
    <message>
        <source>Update entries of the same name</source>
        <translation>更新同名条目</translation>
    </message>
    <message>
        <source>Add to the archive</source>
        <translation>添加到归档</translation>
    </message>
    <message>
        <source>Refuse an existing archive</source>
        <translation>拒绝已存在的归档</translation>
    </message>
    <message>
        <source>&amp;Archive:</source>
        <translation>归档(&amp;A)：</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>格式(&amp;F)：</translation>
    </message>
    <message>
        <source>&amp;Level:</source>
        <translation>压缩级别(&amp;L)：</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>密码(&amp;P)：</translation>
    </message>
    <message>
        <source>&amp;Volumes:</source>
        <translation>分卷(&amp;V)：</translation>
    </message>
    <message>
        <source>&amp;Existing archive:</source>
        <translation>已存在的归档(&amp;E)：</translation>
    </message>
    <message>
        <source>&amp;Compress</source>
        <translation>压缩(&amp;C)</translation>
    </message>
    <message>
        <source>Files to compress</source>
        <translation>要压缩的文件</translation>
    </message>
    <message>
        <source>Folder to compress</source>
        <translation>要压缩的文件夹</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>归档</translation>
    </message>
    <message>
        <source>Written to %1</source>
        <translation>将写入 %1</translation>
    </message>
</context>
<context>
    <name>gui::DecisionDialog</name>
    <message>
        <source>For &amp;all remaining entries</source>
        <translation>对其余所有条目(&amp;A)</translation>
    </message>
    <message>
        <source>Where does this entry go?</source>
        <translation>此条目放到哪里？</translation>
    </message>
    <message>
        <source>&amp;Main folder</source>
        <translation>主文件夹(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Other folder</source>
        <translation>另一文件夹(&amp;O)</translation>
    </message>
    <message>
        <source>Other folder, &amp;last</source>
        <translation>另一文件夹，最后(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>跳过(&amp;S)</translation>
    </message>
</context>
<context>
    <name>gui::ExtractDialog</name>
    <message>
        <source>Into a &amp;folder named after the archive</source>
        <translation>解压到以归档命名的文件夹(&amp;F)</translation>
    </message>
    <message>
        <source>Extract</source>
        <translation>解压</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>浏览(&amp;B)…</translation>
    </message>
    <message>
        <source>Extract into</source>
        <translation>解压到</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>询问</translation>
    </message>
    <message>
        <source>Replace them</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Keep them (skip the entries)</source>
        <translation>保留（跳过条目）</translation>
    </message>
    <message>
        <source>Keep both (rename the entries)</source>
        <translation>保留两者（重命名条目）</translation>
    </message>
    <message>
        <source>&amp;Destination:</source>
        <translation>目标(&amp;D)：</translation>
    </message>
    <message>
        <source>Files already &amp;there:</source>
        <translation>已存在的文件(&amp;T)：</translation>
    </message>
    <message>
        <source>Keep the archive's folders</source>
        <translation>保留归档中的文件夹</translation>
    </message>
    <message>
        <source>Every file straight into the destination</source>
        <translation>所有文件直接放入目标</translation>
    </message>
    <message>
        <source>&amp;Paths:</source>
        <translation>路径(&amp;P)：</translation>
    </message>
    <message>
        <source>&amp;Extract</source>
        <translation>解压(&amp;E)</translation>
    </message>
</context>
<context>
    <name>gui::MainWindow</name>
    <message>
        <source>Deletion</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>%1 cannot be renamed to %2: %3</source>
        <translation>无法将 %1 重命名为 %2：%3</translation>
    </message>
    <message>
        <source>a name holds no / or \ and is not . or ..</source>
        <translation>名称不能包含 / 或 \，也不能是 . 或 ..</translation>
    </message>
    <message>
        <source>an entry of that name is already there.</source>
        <translation>已存在同名条目。</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Test finished: every entry is sound</source>
        <translation>测试完成：所有条目均完好</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Adding</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Files cannot be added to %1: only 7z, zip, tar and wim archives take more.</source>
        <translation>无法向 %1 添加文件：只有 7z、zip、tar 和 wim 归档可以添加。</translation>
    </message>
    <message>
        <source>Nothing was extracted. Extract the entries that are sound?</source>
        <translation>未解压任何内容。解压完好的条目吗？</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>The password is kept: drag the entries again.</source>
        <translation>密码已记住：请再次拖动这些条目。</translation>
    </message>
    <message>
        <source>Extraction</source>
        <translation>解压</translation>
    </message>
    <message>
        <source>These entries are damaged and were not extracted:</source>
        <translation>以下条目已损坏，未解压：</translation>
    </message>
    <message numerus="yes">
        <source>The other %n entries were extracted.</source>
        <translation><numerusform>其余 %n 个条目已解压。</numerusform></translation>
    </message>
    <message>
        <source>These symbolic links were not made, since they would point outside %1:</source>
        <translation>以下符号链接未创建，因为它们会指向 %1 之外：</translation>
    </message>
    <message>
        <source>Everything else was extracted.</source>
        <translation>其余内容均已解压。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>ArcBridge</source>
        <translation>ArcBridge</translation>
    </message>
    <message>
        <source>Encrypted</source>
        <translation>已加密</translation>
    </message>
    <message>
        <source>Archive contents</source>
        <translation>归档内容</translation>
    </message>
    <message>
        <source>Find entries</source>
        <translation>查找条目</translation>
    </message>
    <message>
        <source>Find by</source>
        <translation>查找方式</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Find (Ctrl+F)</source>
        <translation>查找 (Ctrl+F)</translation>
    </message>
    <message>
        <source>Clear the search</source>
        <translation>清除搜索</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>扩展名</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Opening %1…</source>
        <translation>正在打开 %1…</translation>
    </message>
    <message>
        <source>Main folder</source>
        <translation>主文件夹</translation>
    </message>
    <message>
        <source>Other folder</source>
        <translation>另一文件夹</translation>
    </message>
    <message>
        <source>Interactive extraction</source>
        <translation>交互式解压</translation>
    </message>
    <message>
        <source>Compression</source>
        <translation>压缩</translation>
    </message>
    <message>
        <source>The kind of archive cannot be told from the name %1.</source>
        <translation>无法从名称 %1 判断归档类型。</translation>
    </message>
    <message>
        <source>Opening %1 was cancelled</source>
        <translation>已取消打开 %1</translation>
    </message>
    <message>
        <source>%1 – ArcBridge</source>
        <translation>%1 – ArcBridge</translation>
    </message>
    <message>
        <source>%1 was cancelled</source>
        <translation>%1 已取消</translation>
    </message>
    <message>
        <source>%1 finished</source>
        <translation>%1 已完成</translation>
    </message>
    <message>
        <source>  no match</source>
        <translation>  无匹配</translation>
    </message>
    <message numerus="yes">
        <source>  %n found</source>
        <translation><numerusform>  找到 %n 个</numerusform></translation>
    </message>
    <message>
        <source>  %1 of %2</source>
        <translation>  第 %1 个，共 %2 个</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>打开(&amp;O)…</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>最近打开(&amp;R)</translation>
    </message>
    <message>
        <source>No archives yet</source>
        <translation>尚无归档</translation>
    </message>
    <message>
        <source>&amp;Clear the list</source>
        <translation>清除列表(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Extract selection…</source>
        <translation>解压所选(&amp;E)…</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Extract &amp;all…</source>
        <translation>全部解压(&amp;A)…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+E</source>
        <translation>Ctrl+Shift+E</translation>
    </message>
    <message>
        <source>Extract &amp;here</source>
        <translation>解压到此处(&amp;H)</translation>
    </message>
    <message>
        <source>Ctrl+Shift+H</source>
        <translation>Ctrl+Shift+H</translation>
    </message>
    <message>
        <source>Extract &amp;interactively…</source>
        <translation>交互式解压(&amp;I)…</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>&amp;Compress…</source>
        <translation>压缩(&amp;C)…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>查找(&amp;F)</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>查找下一个(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Add files…</source>
        <translation>添加文件(&amp;A)…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+A</source>
        <translation>Ctrl+Shift+A</translation>
    </message>
    <message>
        <source>&amp;Delete…</source>
        <translation>删除(&amp;D)…</translation>
    </message>
    <message>
        <source>&amp;Rename…</source>
        <translation>重命名(&amp;R)…</translation>
    </message>
    <message>
        <source>&amp;Test archive</source>
        <translation>测试归档(&amp;T)</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>更新</translation>
    </message>
</context>
<context>
    <name>gui::ProgressDialog</name>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>%1 of %2, %3/s</source>
        <translation>%1 / %2，%3/秒</translation>
    </message>
    <message>
        <source>%1 of %2 files</source>
        <translation>%1 / %2 个文件</translation>
    </message>
    <message>
        <source>Stopping…</source>
        <translation>正在停止…</translation>
    </message>
</context>
<context>
    <name>gui::PropertiesPanel</name>
    <message>
        <source>Properties</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Symbolic links</source>
        <translation>符号链接</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Packed</source>
        <translation>压缩后</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>压缩率</translation>
    </message>
    <message>
        <source>Encrypted</source>
        <translation>已加密</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>文件名编码</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>注释：</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>file</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>symbolic link</source>
        <translation>符号链接</translation>
    </message>
    <message>
        <source>Link target</source>
        <translation>链接目标</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>权限</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>所有者</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>创建时间</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Encrypted names</source>
        <translation>文件名已加密</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>压缩方法</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>固实</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Extract each archive beside itself, then quit.</source>
        <translation>将每个归档解压到其所在位置，然后退出。</translation>
    </message>
    <message>
        <source>Extract each archive into the folder, then quit.</source>
        <translation>将每个归档解压到该文件夹，然后退出。</translation>
    </message>
    <message>
        <source>Add the files to the archive, then quit.</source>
        <translation>将文件添加到归档，然后退出。</translation>
    </message>
    <message>
        <source>Compress the files, asking how, then quit.</source>
        <translation>压缩文件（询问方式），然后退出。</translation>
    </message>
    <message>
        <source>Archive manager over ArcBridge</source>
        <translation>基于 ArcBridge 的归档管理器</translation>
    </message>
    <message>
        <source>The archive to open.</source>
        <translation>要打开的归档。</translation>
    </message>
    <message>
        <source>Folder to expand once open.</source>
        <translation>打开后要展开的文件夹。</translation>
    </message>
    <message>
        <source>Save the window as a PNG once open, then quit.</source>
        <translation>打开后将窗口保存为 PNG，然后退出。</translation>
    </message>
</context>
<context>
    <name>hostkit</name>
    <message>
        <source>not an archive of any format the engine reads</source>
        <translation>不是引擎能读取的任何格式的归档</translation>
    </message>
    <message>
        <source>the listing is encrypted, and no password was given</source>
        <translation>文件列表已加密，但没有提供密码</translation>
    </message>
    <message>
        <source>wrong password</source>
        <translation>密码错误</translation>
    </message>
    <message>
        <source>the archive is damaged</source>
        <translation>归档已损坏</translation>
    </message>
    <message>
        <source>the archive is damaged: %1</source>
        <translation>归档已损坏：%1</translation>
    </message>
    <message>
        <source>a symbolic link that would point outside the output folder was not made: %1</source>
        <translation>未创建指向输出文件夹之外的符号链接：%1</translation>
    </message>
    <message>
        <source>the extraction failed</source>
        <translation>解压失败</translation>
    </message>
    <message>
        <source>no entry matches &apos;%1&apos;</source>
        <translation>没有与“%1”匹配的条目</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
</TS>